/*
 * Moves one client through a cycle of gathering a frame, holding it ready and sending its answer,
 * without blocking on the socket. The position is kept in the received and sent counts, so each
 * call resumes where the last one stopped. Read reports a whole frame, Answer must follow before
 * the next frame is read, and Write continues an answer the socket did not take at once. After
 * Closed the owner must drop the object, which closes the socket.
 */
#include "platform/dde/DdeServerClient.h"

#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <sys/socket.h>

namespace dde {

namespace {

// The payload grows as its bytes come, so that a length announced in a head costs nothing until it is sent.
constexpr std::size_t ReadStep = 65536;

// More means the socket is drained for now; Failed covers an orderly close by the peer as well as
// an error.
enum class Transfer { Done, More, Failed };

// One non-blocking receive into the bytes; Done when they are all there.
Transfer ReceiveSome(int socket, std::uint8_t* bytes, std::size_t wanted, std::size_t& received) {
    while (received < wanted) {
        const ssize_t got = recv(socket, bytes + received, wanted - received, MSG_DONTWAIT);
        if (got > 0) {
            received += static_cast<std::size_t>(got);
        } else if (got == 0) {
            return Transfer::Failed;
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            return Transfer::More;
        } else if (errno != EINTR) {
            return Transfer::Failed;
        }
    }
    return Transfer::Done;
}

} // namespace

DdeServerClient::DdeServerClient(int socket, std::size_t maxPayload, Clock::duration timeout)
    : connection_(socket), maxPayload_(maxPayload), timeout_(timeout) {}

short DdeServerClient::Events() const {
    return Sending() ? POLLOUT : POLLIN;
}

// Drops the frame just answered, so spans taken from Payload() are no longer valid. It also clears
// the deadline, so Answer sets its own only afterwards.
void DdeServerClient::StartFrame() {
    headReceived_ = 0;
    payload_.clear();
    payloadReceived_ = 0;
    frameReady_ = false;
    deadline_.reset();
}

DdeServerClient::Progress DdeServerClient::Read(Clock::time_point now) {
    // Bytes of a following frame stay in the socket until the current answer is out.
    if (frameReady_ || Sending()) {
        return Check(now);
    }
    const std::size_t before = headReceived_;
    if (headReceived_ < DdeConnection::FrameHeadSize) {
        const Transfer head = ReceiveSome(Socket(), headBytes_, DdeConnection::FrameHeadSize, headReceived_);
        // Only the first byte starts the clock; later bytes do not extend it.
        if (before == 0 && headReceived_ > 0) {
            deadline_ = now + timeout_;
        }
        if (head == Transfer::Failed) {
            return Progress::Closed;
        }
        if (head == Transfer::More) {
            return Check(now);
        }
        head_ = {DdeBlock::ReadWord(headBytes_, 0), DdeBlock::ReadWord(headBytes_, 4), DdeBlock::ReadWord(headBytes_, 8)};
        // Checked once, when the head completes, and before any payload memory is taken.
        if (head_.magic != DdeConnection::Magic || head_.length > maxPayload_ ||
            (head_.word != DdeConnection::Request && head_.word != DdeConnection::Poke)) {
            return Progress::Closed;
        }
    }
    while (payloadReceived_ < head_.length) {
        // For a length of 100000 with 1000 bytes received, the buffer grows to 66536, then to
        // 100000. A length of 0 skips the loop and the frame is ready at once.
        payload_.resize(std::min<std::size_t>(head_.length, payloadReceived_ + ReadStep));
        const Transfer part = ReceiveSome(Socket(), payload_.data(), payload_.size(), payloadReceived_);
        if (part == Transfer::Failed) {
            return Progress::Closed;
        }
        if (part == Transfer::More) {
            return Check(now);
        }
    }
    frameReady_ = true;
    deadline_.reset();
    return Progress::FrameReady;
}

DdeServerClient::Progress DdeServerClient::Answer(std::uint32_t word, DdeConstBuffer payload, Clock::time_point now) {
    // Head and payload are copied, so the caller may reuse its answer buffer even when part of the
    // answer is still unsent.
    outgoing_.resize(DdeConnection::FrameHeadSize);
    DdeBlock::WriteWord(outgoing_, 0, DdeConnection::Magic);
    DdeBlock::WriteWord(outgoing_, 4, word);
    DdeBlock::WriteWord(outgoing_, 8, static_cast<std::uint32_t>(payload.size()));
    outgoing_.insert(outgoing_.end(), payload.begin(), payload.end());
    sent_ = 0;
    StartFrame();
    deadline_ = now + timeout_;
    return Write();
}

DdeServerClient::Progress DdeServerClient::Write() {
    while (Sending()) {
        const ssize_t written =
            send(Socket(), outgoing_.data() + sent_, outgoing_.size() - sent_, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (written > 0) {
            sent_ += static_cast<std::size_t>(written);
        } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return Progress::Waiting;
        } else if (written == 0 || errno != EINTR) {
            return Progress::Closed;
        }
    }
    // Emptying the queue turns Events() back to POLLIN, and without a deadline the client may stay
    // idle indefinitely.
    outgoing_.clear();
    sent_ = 0;
    deadline_.reset();
    return Progress::Waiting;
}

DdeServerClient::Progress DdeServerClient::Check(Clock::time_point now) const {
    return deadline_ && now >= *deadline_ ? Progress::Closed : Progress::Waiting;
}

} // namespace dde
