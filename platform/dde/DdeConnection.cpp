/*
 * Carries frames of a fixed head and a payload over a Unix-domain stream socket. Sending and
 * receiving first try the socket without blocking and share one poll helper for when it has no
 * room or no data; the deadline is a point in time, so one value can span several calls of an
 * exchange. The object owns its descriptor, with -1 for none. A failed send or receive may leave
 * the stream in the middle of a frame, so the connection cannot carry another exchange after it.
 */
#include "platform/dde/DdeConnection.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

namespace dde {

DdeConnection::~DdeConnection() {
    if (socket_ >= 0) {
        close(socket_);
    }
}

DdeConnection::DdeConnection(DdeConnection&& other) noexcept : socket_(other.socket_) {
    other.socket_ = -1;
}

// The swap hands our old socket to `other`, whose destructor closes it; assigning an object to
// itself changes nothing.
DdeConnection& DdeConnection::operator=(DdeConnection&& other) noexcept {
    std::swap(socket_, other.socket_);
    return *this;
}

std::optional<DdeConnection> DdeConnection::Connect(const std::string& socketPath) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path must leave room for its terminating zero: where sun_path has 108 bytes, 107
    // characters fit and 108 do not.
    if (socketPath.size() >= sizeof(address.sun_path)) {
        return std::nullopt;
    }
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return std::nullopt;
    }
    // Owned from here on, so the failure return below closes the descriptor.
    DdeConnection connection(fd);
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        return std::nullopt;
    }
    return connection;
}

bool DdeConnection::WaitFor(short events, Deadline deadline) {
    for (;;) {
        // Computed anew on each pass, so an interrupted poll does not extend the wait. The cast
        // cuts toward zero: 0.4 ms past the deadline gives 0 and still polls once, 1 ms past gives
        // -1 and fails.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() < 0) {
            return false;
        }
        pollfd descriptor{socket_, events, 0};
        const int ready = poll(&descriptor, 1, static_cast<int>(left.count()));
        // Errors and hang-ups count as ready too; the send or receive that follows reports them.
        if (ready > 0) {
            return true;
        }
        if (ready == 0 || errno != EINTR) {
            return false;
        }
    }
}

// Head and payload go out in one call, and the socket is polled only when it cannot take them at once.
bool DdeConnection::SendFrame(std::uint32_t word, DdeConstBuffer payload, Deadline deadline) {
    std::array<std::uint8_t, FrameHeadSize> head{};
    DdeBlock::WriteWord(head, 0, Magic);
    DdeBlock::WriteWord(head, 4, word);
    DdeBlock::WriteWord(head, 8, static_cast<std::uint32_t>(payload.size()));
    const std::size_t total = head.size() + payload.size();
    std::size_t sent = 0;
    while (sent < total) {
        // Rebuilt after every partial write. With a 100-byte payload and 40 bytes sent, the
        // 12-byte head is through, payloadSent is 28 and one part of 72 bytes remains.
        iovec parts[2];
        int count = 0;
        if (sent < head.size()) {
            parts[count++] = {head.data() + sent, head.size() - sent};
        }
        const std::size_t payloadSent = sent > head.size() ? sent - head.size() : 0;
        if (payloadSent < payload.size()) {
            parts[count++] = {const_cast<std::uint8_t*>(payload.data()) + payloadSent, payload.size() - payloadSent};
        }
        msghdr message{};
        message.msg_iov = parts;
        message.msg_iovlen = static_cast<std::size_t>(count);
        // MSG_NOSIGNAL turns a write to a closed peer into an error return instead of a SIGPIPE
        // that would end the process.
        const ssize_t written = sendmsg(socket_, &message, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (written > 0) {
            sent += static_cast<std::size_t>(written);
        } else if (errno == EAGAIN) {
            if (!WaitFor(POLLOUT, deadline)) {
                return false;
            }
        } else if (errno != EINTR) {
            return false;
        }
    }
    return true;
}

// The socket is polled only when the bytes have not arrived yet.
bool DdeConnection::Receive(DdeBuffer bytes, Deadline deadline) {
    std::size_t received = 0;
    while (received < bytes.size()) {
        const ssize_t got = recv(socket_, bytes.data() + received, bytes.size() - received, MSG_DONTWAIT);
        if (got > 0) {
            received += static_cast<std::size_t>(got);
        } else if (got == 0) {
            return false;
        } else if (errno == EAGAIN) {
            if (!WaitFor(POLLIN, deadline)) {
                return false;
            }
        } else if (errno != EINTR) {
            return false;
        }
    }
    return true;
}

bool DdeConnection::IsIdle() const {
    pollfd descriptor{socket_, POLLIN | POLLRDHUP, 0};
    // The zero timeout makes this a snapshot. A failed poll gives -1 and so also counts as not
    // idle.
    return poll(&descriptor, 1, 0) == 0;
}

std::optional<DdeConnection::FrameHead> DdeConnection::ReceiveHead(Deadline deadline) {
    std::array<std::uint8_t, FrameHeadSize> head{};
    if (!Receive(head, deadline)) {
        return std::nullopt;
    }
    return FrameHead{DdeBlock::ReadWord(head, 0), DdeBlock::ReadWord(head, 4), DdeBlock::ReadWord(head, 8)};
}

std::optional<DdeConnection::FrameHead> DdeConnection::ReceiveAnswerHead(Deadline deadline) {
    if (!WaitFor(POLLIN, deadline)) {
        return std::nullopt;
    }
    return ReceiveHead(deadline);
}

} // namespace dde
