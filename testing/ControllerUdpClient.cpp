/*
 * Opens an IPv4 datagram socket on a chosen local address and trades raw bytes with a peer. The
 * constructor binds the socket once and all sends and receives share it, so a peer's answers come
 * back to the port the requests left from. Setup and send failures throw, while silence and
 * receive errors come back as nullopt.
 */
#include "testing/ControllerUdpClient.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace testing_peers {

namespace {

sockaddr_in Address(const std::string& text, std::uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    // inet_pton takes dotted decimal and resolves no host names, so "localhost" ends in the
    // exception.
    if (inet_pton(AF_INET, text.c_str(), &address.sin_addr) != 1) {
        throw std::runtime_error("not an IPv4 address: " + text);
    }
    return address;
}

int BoundSocket(const std::string& localAddress, std::uint16_t port) {
    const int handle = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (handle < 0) {
        throw std::runtime_error(std::string("socket: ") + std::strerror(errno));
    }
    const sockaddr_in local = Address(localAddress, port);
    if (bind(handle, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
        // errno is kept before close, which may overwrite it.
        const int error = errno;
        close(handle);
        throw std::runtime_error("bind " + localAddress + ": " + std::strerror(error));
    }
    return handle;
}

} // namespace

ControllerUdpClient::ControllerUdpClient(const std::string& localAddress) : socket_(BoundSocket(localAddress, 0)) {}

ControllerUdpClient::~ControllerUdpClient() {
    close(socket_);
}

void ControllerUdpClient::Send(const std::string& address, std::uint16_t port, std::span<const std::uint8_t> bytes) {
    const sockaddr_in target = Address(address, port);
    if (sendto(socket_, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&target), sizeof target) !=
        static_cast<ssize_t>(bytes.size())) {
        throw std::runtime_error(std::string("sendto: ") + std::strerror(errno));
    }
}

std::optional<std::vector<std::uint8_t>> ControllerUdpClient::Receive(std::chrono::milliseconds timeout) {
    pollfd waiting{socket_, POLLIN, 0};
    // Zero means the time-out passed, a negative result an error; both give nullopt. A negative
    // time-out would wait without limit.
    if (poll(&waiting, 1, static_cast<int>(timeout.count())) <= 0) {
        return std::nullopt;
    }
    // Larger than the 65507 bytes a UDP payload over IPv4 can have, so recv cuts nothing off. An
    // empty datagram yields an empty vector, not nullopt.
    std::vector<std::uint8_t> bytes(65536);
    const ssize_t received = recv(socket_, bytes.data(), bytes.size(), 0);
    if (received < 0) {
        return std::nullopt;
    }
    bytes.resize(static_cast<std::size_t>(received));
    return bytes;
}

std::optional<std::vector<std::uint8_t>> ControllerUdpClient::Exchange(const std::string& address, std::uint16_t port,
                                                                       std::span<const std::uint8_t> bytes,
                                                                       std::chrono::milliseconds timeout) {
    // Receive does not compare the sender with address, so a datagram still queued from an earlier
    // exchange would be returned first.
    Send(address, port, bytes);
    return Receive(timeout);
}

std::uint16_t ControllerUdpClient::FreePort() {
    const int handle = BoundSocket("127.0.0.1", 0);
    sockaddr_in bound{};
    socklen_t size = sizeof bound;
    // Binding to port 0 let the system choose; getsockname reads the choice and must run before
    // close gives the port up.
    getsockname(handle, reinterpret_cast<sockaddr*>(&bound), &size);
    close(handle);
    return ntohs(bound.sin_port);
}

} // namespace testing_peers
