/*
 * Runs a request and its reply, then checks the reply by serialising each echoed pair and
 * comparing the bytes.
 */
#include "netprobe/protocol/CommandExchange.h"

#include "netprobe/protocol/MemoryStream.h"

namespace netprotocol {

namespace {

std::vector<std::uint8_t> WireBytes(const Data& item) {
    MemoryStream stream;
    item.Write(stream);
    return stream.Output();
}

} // namespace

bool CommandExchange::Transfer(DataStream& stream) {
    // When sending fails, no reply is waited for.
    return request_.Send(stream) && reply_.Receive(stream);
}

bool CommandExchange::Matches() const {
    if (reply_.Code() != request_.Code()) {
        return false;
    }
    for (const auto& [sent, received] : echoes_) {
        if (WireBytes(*sent) != WireBytes(*received)) {
            return false;
        }
    }
    return true;
}

} // namespace netprotocol
