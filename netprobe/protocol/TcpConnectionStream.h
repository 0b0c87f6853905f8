#pragma once
// The protocol's byte stream over a TCP connection that it does not own.

#include "netprobe/protocol/DataStream.h"
#include "netprobe/protocol/TcpConnection.h"

namespace netprotocol {

class TcpConnectionStream : public DataStream {
public:
    explicit TcpConnectionStream(TcpConnection& connection) : connection_(connection) {}

    // Zero bytes are neither sent nor awaited.
    std::size_t Read(void* buffer, std::size_t n) override { return n == 0 ? 0 : connection_.Receive(buffer, n); }
    std::size_t Write(const void* buffer, std::size_t n) override { return n == 0 ? 0 : connection_.Send(buffer, n); }

private:
    TcpConnection& connection_;
};

} // namespace netprotocol
