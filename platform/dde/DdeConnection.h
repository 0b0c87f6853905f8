#pragma once
// A connection between a DDE client and a site over the site's socket, carrying one exchange after another. A
// frame is a 12-byte head {magic "VDDE", word, payload length} (u32 little-endian each) and the payload. For each
// exchange the client sends one frame whose word is the operation (Request or Poke) and whose payload is the
// request block; the site answers with one frame whose word is the result of its handler and whose payload is the
// answer block (empty for a poke or when the handler gave no answer). Either side may close the connection between
// exchanges; a side that sees a frame it does not accept closes it. Every wait ends at the exchange's deadline.

#include "platform/dde/DdeBlock.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace dde {

class DdeConnection {
public:
    using Deadline = std::chrono::steady_clock::time_point;

    static constexpr std::uint32_t Magic = 0x45444456; // "VDDE"
    static constexpr std::uint32_t Request = 1;
    static constexpr std::uint32_t Poke = 2;
    static constexpr std::size_t FrameHeadSize = 12;

    struct FrameHead {
        std::uint32_t magic;
        std::uint32_t word;
        std::uint32_t length;
    };

    // Takes over a connected socket.
    explicit DdeConnection(int socket) : socket_(socket) {}
    ~DdeConnection();
    DdeConnection(DdeConnection&& other) noexcept;
    DdeConnection& operator=(DdeConnection&& other) noexcept;
    DdeConnection(const DdeConnection&) = delete;
    DdeConnection& operator=(const DdeConnection&) = delete;

    // None when nothing listens at the path.
    static std::optional<DdeConnection> Connect(const std::string& socketPath);

    bool SendFrame(std::uint32_t word, DdeConstBuffer payload, Deadline deadline);
    // None when the peer closed or the deadline passed; the caller checks the magic.
    std::optional<FrameHead> ReceiveHead(Deadline deadline);
    // As ReceiveHead, for the answer to a frame just sent, which is never there at once: waits before reading.
    std::optional<FrameHead> ReceiveAnswerHead(Deadline deadline);
    // Exactly `bytes.size()` bytes; false when the peer closed or the deadline passed first.
    bool Receive(DdeBuffer bytes, Deadline deadline);
    // True while nothing is waiting on a connection kept between exchanges: no data, no close by the peer, no error.
    bool IsIdle() const;
    int Socket() const { return socket_; }

private:
    bool WaitFor(short events, Deadline deadline);

    int socket_;
};

} // namespace dde
