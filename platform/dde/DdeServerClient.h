#pragma once
// One client connection of a DDE site, served without ever waiting on it: the frame the client sends is gathered
// as its bytes arrive, and the answer goes back as fast as the client takes it. A frame counts from its first byte
// and an answer from the moment it is ready; either one not through by its deadline ends the connection, so that
// a client that stalls costs nobody but itself.

#include "platform/dde/DdeBlock.h"
#include "platform/dde/DdeConnection.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

namespace dde {

class DdeServerClient {
public:
    using Clock = std::chrono::steady_clock;

    enum class Progress {
        Waiting,    // the connection is kept; nothing for the site to do yet
        FrameReady, // a whole frame of a taken kind has arrived: Head() and Payload() hold it
        Closed,     // the client closed, failed, sent a frame the site does not take or missed its deadline
    };

    // Takes over a connected socket.
    DdeServerClient(int socket, std::size_t maxPayload, Clock::duration timeout);

    int Socket() const { return connection_.Socket(); }
    // What the site polls the socket for: room for the answer while one goes out, otherwise the client's bytes.
    short Events() const;
    // When the frame or answer under way must be through; none while the connection waits between exchanges.
    std::optional<Clock::time_point> Deadline() const { return deadline_; }

    // Reads what has arrived without waiting. After FrameReady the client is read again only once its answer is
    // out.
    Progress Read(Clock::time_point now);
    const DdeConnection::FrameHead& Head() const { return head_; }
    DdeConstBuffer Payload() const { return payload_; }

    // Queues the answer to the frame that is ready and writes what the socket takes at once.
    Progress Answer(std::uint32_t word, DdeConstBuffer payload, Clock::time_point now);
    // Writes more of the queued answer.
    Progress Write();
    // Closed once the deadline has passed.
    Progress Check(Clock::time_point now) const;

private:
    bool Sending() const { return sent_ < outgoing_.size(); }
    void StartFrame();

    DdeConnection connection_;
    std::size_t maxPayload_;
    Clock::duration timeout_;
    std::optional<Clock::time_point> deadline_;
    std::uint8_t headBytes_[DdeConnection::FrameHeadSize] = {};
    std::size_t headReceived_ = 0;
    DdeConnection::FrameHead head_{};
    std::vector<std::uint8_t> payload_;
    std::size_t payloadReceived_ = 0;
    bool frameReady_ = false;
    std::vector<std::uint8_t> outgoing_;
    std::size_t sent_ = 0;
};

} // namespace dde
