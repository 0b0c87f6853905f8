#pragma once
// The peer's end of one accepted TCP connection as a protocol stream: reads wait for their bytes at most the
// time-out (none while it is negative), writes go out whole or not at all. Close from another thread ends
// a waiting read at once.

#include "netprobe/protocol/DataStream.h"

#include <atomic>
#include <cstdint>

class ControllerDebugPeerStream : public netprotocol::DataStream {
public:
    // Takes over the socket.
    explicit ControllerDebugPeerStream(int socket) : socket_(socket) {}
    ~ControllerDebugPeerStream() override;
    ControllerDebugPeerStream(const ControllerDebugPeerStream&) = delete;
    ControllerDebugPeerStream& operator=(const ControllerDebugPeerStream&) = delete;

    std::size_t Read(void* buffer, std::size_t n) override;
    std::size_t Write(const void* buffer, std::size_t n) override;

    void SetTimeout(int milliseconds) { timeout_ = milliseconds; }
    // True once the other side closed the connection or it failed.
    bool IsClosed() const { return closed_; }
    // Shuts the connection down both ways; the socket is released by the destructor.
    void Close();

private:
    int socket_;
    int timeout_ = -1;
    std::atomic<bool> closed_{false};
};
