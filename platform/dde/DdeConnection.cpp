#include "platform/dde/DdeConnection.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

DdeConnection::~DdeConnection() {
    if (socket_ >= 0) {
        close(socket_);
    }
}

DdeConnection::DdeConnection(DdeConnection&& other) noexcept : socket_(other.socket_) {
    other.socket_ = -1;
}

std::optional<DdeConnection> DdeConnection::Connect(const std::string& socketPath) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (socketPath.size() >= sizeof(address.sun_path)) {
        return std::nullopt;
    }
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return std::nullopt;
    }
    DdeConnection connection(fd);
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        return std::nullopt;
    }
    return connection;
}

bool DdeConnection::WaitFor(short events, Deadline deadline) {
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() < 0) {
            return false;
        }
        pollfd descriptor{socket_, events, 0};
        const int ready = poll(&descriptor, 1, static_cast<int>(left.count()));
        if (ready > 0) {
            return true;
        }
        if (ready == 0 || errno != EINTR) {
            return false;
        }
    }
}

bool DdeConnection::SendFrame(std::uint32_t word, DdeConstBuffer payload, Deadline deadline) {
    std::array<std::uint8_t, FrameHeadSize> head{};
    DdeBlock::WriteWord(head, 0, Magic);
    DdeBlock::WriteWord(head, 4, word);
    DdeBlock::WriteWord(head, 8, static_cast<std::uint32_t>(payload.size()));
    for (const DdeConstBuffer part : {DdeConstBuffer(head), payload}) {
        std::size_t sent = 0;
        while (sent < part.size()) {
            if (!WaitFor(POLLOUT, deadline)) {
                return false;
            }
            const ssize_t written = send(socket_, part.data() + sent, part.size() - sent, MSG_NOSIGNAL);
            if (written < 0 && errno != EINTR && errno != EAGAIN) {
                return false;
            }
            sent += written > 0 ? static_cast<std::size_t>(written) : 0;
        }
    }
    return true;
}

bool DdeConnection::Receive(DdeBuffer bytes, Deadline deadline) {
    std::size_t received = 0;
    while (received < bytes.size()) {
        if (!WaitFor(POLLIN, deadline)) {
            return false;
        }
        const ssize_t got = recv(socket_, bytes.data() + received, bytes.size() - received, 0);
        if (got == 0 || (got < 0 && errno != EINTR && errno != EAGAIN)) {
            return false;
        }
        received += got > 0 ? static_cast<std::size_t>(got) : 0;
    }
    return true;
}

std::optional<DdeConnection::FrameHead> DdeConnection::ReceiveHead(Deadline deadline) {
    std::array<std::uint8_t, FrameHeadSize> head{};
    if (!Receive(head, deadline)) {
        return std::nullopt;
    }
    return FrameHead{DdeBlock::ReadWord(head, 0), DdeBlock::ReadWord(head, 4), DdeBlock::ReadWord(head, 8)};
}
