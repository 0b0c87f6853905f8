#pragma once
// The peer's end of one accepted TCP connection as a protocol stream: reads wait for their bytes at most until the
// deadline (for ever while there is none), writes go out whole or not at all. A deadline rather than a time-out
// per read: a client that trickles a frame byte by byte cannot stretch it. Close from another thread ends
// a waiting read at once.

#include "netprobe/protocol/DataStream.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>

namespace testing_peers {

class ControllerDebugPeerStream : public netprotocol::DataStream {
public:
    // Takes over the socket.
    explicit ControllerDebugPeerStream(int socket) : socket_(socket) {}
    ~ControllerDebugPeerStream() override;
    ControllerDebugPeerStream(const ControllerDebugPeerStream&) = delete;
    ControllerDebugPeerStream& operator=(const ControllerDebugPeerStream&) = delete;

    std::size_t Read(void* buffer, std::size_t n) override;
    std::size_t Write(const void* buffer, std::size_t n) override;

    // Waits, with no deadline, until bytes arrive or the connection ends; false once it is closed.
    bool WaitForBytes();
    // Reads end this many milliseconds from now; a negative number lifts the deadline.
    void SetDeadline(int milliseconds);
    // True once the other side closed the connection or it failed.
    bool IsClosed() const { return closed_; }
    // True once the client has shut its end down or the connection failed, even with bytes still unread; waits that
    // many milliseconds for it.
    bool ClientHungUp(int milliseconds = 0) const;
    // Shuts the connection down both ways; the socket is released by the destructor.
    void Close();

private:
    int socket_;
    std::optional<std::chrono::steady_clock::time_point> deadline_;
    std::atomic<bool> closed_{false};
};

} // namespace testing_peers
