// libFuzzer entry over the controller peer's reading of requests: the bytes go to the peer over one connection
// as a debugger would send them, the sending side is then closed, and whatever the peer answers is read until it
// ends the connection. The peer lives for the whole run, as a controller serves debugger after debugger.

#include "testing/ControllerDebugPeer.h"

#include <arpa/inet.h>
#include <cstdint>
#include <cstdlib>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

testing_peers::ControllerDebugPeer& Peer() {
    static testing_peers::ControllerDebugPeer peer([] {
        testing_peers::ControllerDebugPeer::Options options;
        options.frameTimeout = 100;
        return options;
    }());
    static const bool started = (peer.Start(), true);
    (void)started;
    return peer;
}

int Connect(std::uint16_t port) {
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (socket < 0 || ::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        std::abort();
    }
    return socket;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int socket = Connect(Peer().Port());
    for (std::size_t sent = 0; sent < size;) {
        const ssize_t put = ::send(socket, data + sent, size - sent, MSG_NOSIGNAL);
        if (put <= 0) {
            break;
        }
        sent += static_cast<std::size_t>(put);
    }
    ::shutdown(socket, SHUT_WR);
    std::uint8_t answer[4096];
    for (;;) {
        pollfd ready{socket, POLLIN, 0};
        if (::poll(&ready, 1, 5000) <= 0 || ::recv(socket, answer, sizeof answer, 0) <= 0) {
            break;
        }
    }
    ::close(socket);
    return 0;
}
