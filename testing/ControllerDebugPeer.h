#pragma once
// A controller for tests of the remote debugger: serves the remote debug protocol over TCP on a loopback port
// and answers every command from its ControllerRuntime. One client is served at a time; a second connection
// gets error 28 to its first request and is closed.
//
// A request that fails as a frame is answered as a controller would: an unknown code with error 1, a wrong
// CRC with error 2, a length that differs from the items with error 12, a frame cut short with error 3 before
// the connection is closed. A command the run-time refuses gets an error reply with the refusal's number.
//
// Tests spoil answers per command code (Fault): an error reply with a number, a reply with a wrong CRC, a
// reply whose first item (the echo, for the commands that echo) is changed, no reply at all, or the
// connection closed on receiving the request; each as many times as asked, or for ever.

#include "testing/ControllerRuntime.h"

#include <atomic>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace netprotocol {
class ProtocolMessage;
}

namespace testing_peers {

class ControllerDebugPeerStream;

class ControllerDebugPeer {
public:
    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    static constexpr std::uint16_t DefaultPort = 3490;

    enum class FaultKind { ErrorReply, WrongCrc, WrongEcho, Silent, Drop };
    struct Fault {
        FaultKind kind = FaultKind::ErrorReply;
        std::uint16_t errorNumber = 0; // for ErrorReply
        int times = -1;                // how many requests it spoils; -1 for every one
    };

    struct Options {
        std::string address = "127.0.0.1";
        std::uint16_t port = 0; // 0: a free port, see Port()
        // How long the rest of a frame may take once its first byte arrived; a refused connection has as long for
        // its whole first frame.
        int frameTimeout = 1000;
        // Where the run-time exports files to load them; a private folder when empty.
        std::string workFolder;
    };

    explicit ControllerDebugPeer(Options options);
    ~ControllerDebugPeer();
    ControllerDebugPeer(const ControllerDebugPeer&) = delete;
    ControllerDebugPeer& operator=(const ControllerDebugPeer&) = delete;

    // Listens and serves on a thread of its own; throws Error when the address cannot be bound.
    void Start();
    void Stop();
    std::uint16_t Port() const { return port_; }

    ControllerRuntime& Runtime() { return runtime_; }

    void SetFault(std::uint16_t code, Fault fault);
    void ClearFaults();
    // Closes the connection being served, as a controller that goes away.
    void DropConnection();

    // The codes of the requests received, in order, also of those that were spoiled.
    std::vector<std::uint16_t> Requests() const;
    void ClearRequests();
    int Connections() const { return connections_; }
    // A client holds the one place: a new connection is refused until it has gone.
    bool IsServing() const;

private:
    // How long a new connection waits for the one being served to end before it is refused, in milliseconds.
    static constexpr int HangUpWait = 100;
    void AcceptLoop();
    // Makes the stream the connection being served; false while another one is.
    bool Occupy(const std::shared_ptr<ControllerDebugPeerStream>& stream);
    void Serve(std::shared_ptr<ControllerDebugPeerStream> stream);
    // Reads one request and answers it; false when the connection is to end.
    bool ServeRequest(ControllerDebugPeerStream& stream);
    // Answers the connection's first request with error 28 and closes it, on a thread of its own, so that a slow
    // client never holds up the connections after it.
    void Refuse(std::shared_ptr<ControllerDebugPeerStream> stream);
    // Joins the refusals that are over; all of them, cut short, once `all`.
    void EndRefusals(bool all);
    // Reads the rest of a frame whose code names no command; false when it did not arrive whole.
    static bool SkipFrame(ControllerDebugPeerStream& stream);
    bool Answer(ControllerDebugPeerStream& stream, const netprotocol::ProtocolMessage& request);
    netprotocol::ProtocolMessage Reply(const netprotocol::ProtocolMessage& request);
    void ReplyFiles(const netprotocol::ProtocolMessage& request, netprotocol::ProtocolMessage& reply);
    void ReplyPrograms(const netprotocol::ProtocolMessage& request, netprotocol::ProtocolMessage& reply);
    void ReplyExecution(const netprotocol::ProtocolMessage& request, netprotocol::ProtocolMessage& reply);
    void ReplyVariables(const netprotocol::ProtocolMessage& request, netprotocol::ProtocolMessage& reply);
    void ReplyJournal(const netprotocol::ProtocolMessage& request, netprotocol::ProtocolMessage& reply);
    // The fault for this request, counted; null when it goes unspoiled.
    std::unique_ptr<Fault> TakeFault(std::uint16_t code);

    Options options_;
    ControllerRuntime runtime_;
    int listener_ = -1;
    std::uint16_t port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread acceptor_;
    std::thread server_;
    std::atomic<int> connections_{0};

    struct Refusal {
        std::shared_ptr<ControllerDebugPeerStream> stream;
        std::shared_ptr<std::atomic<bool>> over;
        std::thread thread;
    };
    // Touched by the accepting thread only, and by Stop once that has ended.
    std::list<Refusal> refusals_;

    // Guards the faults, the requests seen and the connection being served, which tests reach from their thread.
    mutable std::mutex mutex_;
    std::map<std::uint16_t, Fault> faults_;
    std::vector<std::uint16_t> requests_;
    std::shared_ptr<ControllerDebugPeerStream> current_;
};

} // namespace testing_peers
