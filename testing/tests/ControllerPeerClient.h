#pragma once
// The debugger's side of a loopback connection to the controller peer, for the peer's tests: requests built
// from plain values, replies read by the layout of their command, and raw bytes both ways.

#include "netprobe/protocol/BinaryDataVal.h"
#include "netprobe/protocol/DataList.h"
#include "netprobe/protocol/Numeric.h"
#include "netprobe/protocol/ProtocolCommands.h"
#include "netprobe/protocol/ProtocolMessage.h"
#include "netprobe/protocol/StringVal.h"
#include "netprobe/protocol/TcpConnection.h"
#include "netprobe/protocol/TcpConnectionStream.h"
#include "testing/ControllerDebugPeerItems.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace peertest {

using Bytes = std::vector<std::uint8_t>;

inline void AddItem(netprotocol::ProtocolMessage& message, std::uint8_t value) {
    message.Add<netprotocol::Numeric<std::uint8_t>>(value);
}
inline void AddItem(netprotocol::ProtocolMessage& message, std::uint16_t value) {
    message.Add<netprotocol::Numeric<std::uint16_t>>(value);
}
inline void AddItem(netprotocol::ProtocolMessage& message, std::uint32_t value) {
    message.Add<netprotocol::Numeric<std::uint32_t>>(value);
}
inline void AddItem(netprotocol::ProtocolMessage& message, const std::string& value) {
    message.Add<netprotocol::StringVal>(value);
}
inline void AddItem(netprotocol::ProtocolMessage& message, const Bytes& value) {
    message.Add<netprotocol::BinaryDataVal>(value.data(), value.size());
}

template <class... Items> netprotocol::ProtocolMessage Request(std::uint16_t code, const Items&... items) {
    netprotocol::ProtocolMessage message(code);
    (AddItem(message, items), ...);
    return message;
}

using controllerpeer::Block;
using controllerpeer::List;
using controllerpeer::Number;
using controllerpeer::Text;

class PeerClient {
public:
    explicit PeerClient(std::uint16_t port) {
        if (!connection_.Connect("127.0.0.1", port)) {
            throw std::runtime_error("cannot connect to port " + std::to_string(port));
        }
    }

    // The reply to the request: an error reply, or the items of the command's reply layout; null when no
    // reply frame arrived whole.
    std::unique_ptr<netprotocol::ProtocolMessage> Call(const netprotocol::ProtocolMessage& request) {
        if (!request.Send(stream_)) {
            return nullptr;
        }
        auto reply = std::make_unique<netprotocol::ProtocolMessage>();
        for (const netprotocol::ItemKind kind : netprotocol::FindCommandLayout(request.Code())->reply) {
            reply->AddItem(netprotocol::MakeItem(kind));
        }
        return reply->Receive(stream_) ? std::move(reply) : nullptr;
    }
    // The error number of the reply, 0 for a reply that is no error reply; throws when none came.
    std::uint16_t ErrorOf(const netprotocol::ProtocolMessage& request) {
        const auto reply = Call(request);
        if (!reply) {
            throw std::runtime_error("no reply to " + std::to_string(request.Code()));
        }
        return reply->IsErrorReply() ? reply->ErrorNumber() : 0;
    }

    void SendRaw(const Bytes& bytes) { stream_.Write(bytes.data(), bytes.size()); }
    // Up to n bytes, as many as arrive within the time-out.
    Bytes ReadRaw(std::size_t n, int timeout = 3000) {
        Bytes bytes(n);
        connection_.SetTimeout(timeout);
        bytes.resize(n == 0 ? 0 : stream_.Read(bytes.data(), n));
        connection_.SetTimeout(3000);
        return bytes;
    }
    netprotocol::DataStream& Stream() { return stream_; }
    // The controller closed the connection: a read found its end.
    bool IsClosed() const { return !connection_.IsOpen(); }

private:
    netprotocol::TcpConnection connection_{3000};
    netprotocol::TcpConnectionStream stream_{connection_};
};

} // namespace peertest
