/*
 * Moves bytes over one connected socket with poll, recv and send, trying again when a signal
 * interrupts a call. Read and Write return how many bytes they moved, so a short count tells the
 * caller of a deadline, a failure or the end of the connection. The flag closed_ ties the methods
 * together: once Close or a failed transfer sets it, the loops stop.
 */
#include "testing/ControllerDebugPeerStream.h"

#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testing_peers {

ControllerDebugPeerStream::~ControllerDebugPeerStream() {
    ::close(socket_);
}

void ControllerDebugPeerStream::Close() {
    closed_ = true;
    ::shutdown(socket_, SHUT_RDWR);
}

void ControllerDebugPeerStream::SetDeadline(int milliseconds) {
    if (milliseconds < 0) {
        deadline_.reset();
    } else {
        deadline_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    }
}

bool ControllerDebugPeerStream::WaitForBytes() {
    while (!closed_) {
        pollfd ready{socket_, POLLIN, 0};
        const int polled = ::poll(&ready, 1, -1);
        if (polled > 0) {
            // Bytes, or the end of the connection, which the next read finds.
            return true;
        }
        if (polled < 0 && errno != EINTR) {
            return false;
        }
    }
    return false;
}

bool ControllerDebugPeerStream::ClientHungUp(int milliseconds) const {
    // Asking for POLLRDHUP alone keeps unread bytes from waking the poll; POLLHUP and POLLERR are
    // reported without being asked for.
    pollfd ready{socket_, POLLRDHUP, 0};
    return closed_ || (::poll(&ready, 1, milliseconds) > 0 && (ready.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0);
}

std::size_t ControllerDebugPeerStream::Read(void* buffer, std::size_t n) {
    auto* bytes = static_cast<std::uint8_t*>(buffer);
    std::size_t received = 0;
    while (received < n && !closed_) {
        int wait = -1;
        if (deadline_) {
            // Rounded up, so that 0.4 ms left waits 1 ms instead of ending the read early.
            const auto left =
                std::chrono::ceil<std::chrono::milliseconds>(*deadline_ - std::chrono::steady_clock::now());
            // A deadline already past gives 0, as poll takes a negative time as no limit; bytes
            // that have arrived are still read.
            wait = static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
        }
        pollfd ready{socket_, POLLIN, 0};
        const int polled = ::poll(&ready, 1, wait);
        if (polled < 0 && errno == EINTR) {
            continue;
        }
        // A passed deadline leaves closed_ false, so the connection stays usable.
        if (polled <= 0) {
            break;
        }
        const ssize_t got = ::recv(socket_, bytes + received, n - received, 0);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            closed_ = true;
            break;
        }
        received += static_cast<std::size_t>(got);
    }
    return received;
}

std::size_t ControllerDebugPeerStream::Write(const void* buffer, std::size_t n) {
    const auto* bytes = static_cast<const std::uint8_t*>(buffer);
    std::size_t sent = 0;
    while (sent < n && !closed_) {
        // Without MSG_NOSIGNAL, writing to a connection the client has closed would raise SIGPIPE,
        // which by default ends the process.
        const ssize_t put = ::send(socket_, bytes + sent, n - sent, MSG_NOSIGNAL);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            closed_ = true;
            break;
        }
        sent += static_cast<std::size_t>(put);
    }
    return sent;
}

} // namespace testing_peers
