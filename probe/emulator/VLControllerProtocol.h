#pragma once
// The UDP server of the emulated controller: SCADA servers poll the debugger as if it were the controller,
// reading and writing channel records and values and collecting journal messages and event dictionaries. One
// worker thread serves one request at a time and answers it in place.
//
// Only whole requests of exactly one datagram's size from the configured server addresses are served; anything
// else gets no answer and changes nothing. A paused server finishes the request in hand and then waits, holding
// no lock, so pausing it never blocks the debugger.

#include "common/EventJournal.h"
#include "common/VLControllerDB.h"
#include "probe/emulator/ControllerDatagram.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace emulator {

class VLControllerProtocol {
public:
    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // `address` is the local IPv4 address to bind as dotted text. `servers` are the addresses of the SCADA servers
    // that may poll; none means the local host alone. The database and journal are not owned.
    VLControllerProtocol(std::string address, std::uint32_t port, common::VLControllerDB* database,
                         common::EventJournal* journal, std::vector<std::string> servers = {});
    ~VLControllerProtocol();
    VLControllerProtocol(const VLControllerProtocol&) = delete;
    VLControllerProtocol& operator=(const VLControllerProtocol&) = delete;

    // Binds the socket and starts the worker paused. Without an address, a port, a database or a journal there is
    // nothing to serve and no worker; true. Throws Error when the address is no IPv4 address, a server address is
    // not one, or the socket cannot be bound (the port is taken, the address is not local).
    bool Start();
    // Pauses the worker after the request in hand; true.
    bool Suspend();
    bool Resume();
    bool IsRunning() const { return worker_.joinable(); }

private:
    // Serves one well-formed request of a server in place.
    void Serve(ControllerDatagram& datagram);
    void ThreadProc();
    void ServeJournal(ControllerDatagram& datagram);
    void ReadRecords(ControllerDatagram& datagram, common::DbVarKind kind);
    void WriteRecord(ControllerDatagram& datagram, common::DbVarKind kind);
    void ReadValues(ControllerDatagram& datagram, common::DbVarKind kind);
    void WriteValues(ControllerDatagram& datagram, common::DbVarKind kind);
    bool IsServer(std::uint32_t senderAddress) const;

    std::string address_;
    std::uint32_t port_;
    common::VLControllerDB* database_;
    common::EventJournal* journal_;
    std::vector<std::string> serverNames_;
    std::vector<std::uint32_t> servers_; // in network byte order
    int socket_ = -1;
    std::thread worker_;
    std::mutex pauseLock_;
    std::condition_variable pauseChanged_;
    bool suspended_ = false;
    std::atomic<bool> stop_ = false;
};

} // namespace emulator
