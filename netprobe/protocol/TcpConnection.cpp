#include "netprobe/protocol/TcpConnection.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace netprotocol {

TcpConnection::TcpConnection(int timeout, int socket) : timeout_(timeout), socket_(socket) {
    if (socket != InvalidSocket && !Prepare(socket)) {
        Close();
    }
}

TcpConnection::~TcpConnection() {
    Close();
}

bool TcpConnection::Prepare(int socket) {
    const int flags = fcntl(socket, F_GETFL);
    const int noDelay = 1;
    return flags != -1 && fcntl(socket, F_SETFL, flags | O_NONBLOCK) != -1 &&
           setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay) == 0;
}

bool TcpConnection::IsConnected() const {
    return Poll(POLLOUT, 0) == POLLOUT;
}

bool TcpConnection::Connect(const std::string& address, std::uint16_t port) {
    Close();
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    if (socket == -1) {
        return false;
    }
    socket_ = socket;
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(port);
    peer.sin_addr.s_addr = inet_addr(address.c_str());
    bool connected = Prepare(socket) && peer.sin_addr.s_addr != INADDR_NONE;
    if (connected && ::connect(socket, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) != 0) {
        // Writable means the attempt has ended; whether it succeeded is the socket's pending error. A refused
        // connection thus fails as soon as the refusal arrives.
        int error = 0;
        socklen_t length = sizeof error;
        connected = errno == EINPROGRESS && WaitWritable(timeout_) &&
                    getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
    }
    if (!connected) {
        Close();
    }
    return connected;
}

bool TcpConnection::Close() {
    const int socket = socket_.exchange(InvalidSocket);
    if (socket == InvalidSocket) {
        return false;
    }
    ::close(socket);
    return true;
}

std::size_t TcpConnection::Send(const void* bytes, std::size_t n) {
    const auto* data = static_cast<const std::uint8_t*>(bytes);
    std::size_t sent = 0;
    while (sent < n && WaitWritable(timeout_)) {
        // A peer that has gone must not kill the process with SIGPIPE; the failed send closes the connection.
        const ssize_t count = ::send(socket_, data + sent, n - sent, MSG_NOSIGNAL);
        if (count <= 0) {
            Close();
            break;
        }
        sent += static_cast<std::size_t>(count);
    }
    return sent;
}

std::size_t TcpConnection::Receive(void* buffer, std::size_t n) {
    auto* data = static_cast<std::uint8_t*>(buffer);
    std::size_t received = 0;
    while (received < n && WaitReadable(timeout_)) {
        const ssize_t count = ::recv(socket_, data + received, n - received, 0);
        if (count <= 0) {
            Close();
            break;
        }
        received += static_cast<std::size_t>(count);
    }
    return received;
}

// An error or hang-up counts as ready too: the send or receive that follows fails and closes the connection.
bool TcpConnection::WaitWritable(int milliseconds) const {
    return Poll(POLLOUT, milliseconds) != 0;
}

bool TcpConnection::WaitReadable(int milliseconds) const {
    return Poll(POLLIN, milliseconds) != 0;
}

// poll rather than select: a descriptor number above the size of select's sets would be written past them.
short TcpConnection::Poll(short events, int milliseconds) const {
    const int socket = socket_;
    if (socket == InvalidSocket) {
        return 0;
    }
    pollfd descriptor{socket, events, 0};
    if (::poll(&descriptor, 1, milliseconds) != 1) {
        return 0;
    }
    return static_cast<short>(descriptor.revents & (events | POLLERR | POLLHUP));
}

} // namespace netprotocol
