#pragma once
// A peer on the loopback interface for the connection tests: it accepts one connection and hands it to a
// handler on its own thread.

#include "netprobe/protocol/ProtocolCommands.h"
#include "netprobe/protocol/ProtocolMessage.h"
#include "netprobe/protocol/TcpConnection.h"
#include "netprobe/protocol/TcpConnectionStream.h"

#include <arpa/inet.h>
#include <functional>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace netprotocol::testing {

class LoopbackPeer {
public:
    using Handler = std::function<void(TcpConnection&)>;

    explicit LoopbackPeer(Handler handler, int timeout = 5000) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        ::listen(listener_, 4);
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this, handler = std::move(handler), timeout] {
            pollfd waiting{listener_, POLLIN, 0};
            if (::poll(&waiting, 1, timeout) != 1) {
                return;
            }
            TcpConnection connection(timeout, ::accept(listener_, nullptr, nullptr));
            handler(connection);
        });
    }

    ~LoopbackPeer() {
        thread_.join();
        ::close(listener_);
    }

    LoopbackPeer(const LoopbackPeer&) = delete;
    LoopbackPeer& operator=(const LoopbackPeer&) = delete;

    std::uint16_t Port() const { return port_; }

private:
    int listener_ = -1;
    std::uint16_t port_ = 0;
    std::thread thread_;
};

// Answers every request with a reply of the same code that repeats the request's items, until the connection
// ends; commands whose reply carries exactly their request fields then succeed.
inline void EchoRequests(TcpConnection& connection) {
    TcpConnectionStream stream(connection);
    for (;;) {
        ProtocolMessage request(0);
        if (!request.ReceiveCode(stream)) {
            return;
        }
        const CommandLayout* layout = FindCommandLayout(request.Code());
        if (layout == nullptr) {
            return;
        }
        for (ItemKind kind : layout->request) {
            request.AddItem(MakeItem(kind));
        }
        if (request.ReceiveBody(stream) != FrameStatus::Complete || !request.Send(stream)) {
            return;
        }
    }
}

} // namespace netprotocol::testing
