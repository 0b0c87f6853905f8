#pragma once
// One command's request and the reply it expects, with the reply fields that must repeat what was sent.
//
// Echoes are compared by their wire bytes, so numbers compare by value and strings and value blocks byte for
// byte, lengths included. The reply is always read to its end before anything is compared, so a wrong echo
// leaves the stream in step with the peer.

#include "netprobe/protocol/BinaryDataRef.h"
#include "netprobe/protocol/BinaryDataVal.h"
#include "netprobe/protocol/Numeric.h"
#include "netprobe/protocol/ProtocolMessage.h"
#include "netprobe/protocol/StringVal.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace netprotocol {

class CommandExchange {
public:
    explicit CommandExchange(std::uint16_t code) : request_(code) {}

    // An item of the request alone.
    template <class Item, class... Arguments> Item& Request(Arguments&&... arguments) {
        return request_.Add<Item>(std::forward<Arguments>(arguments)...);
    }
    // An item of the reply alone, whose value the caller takes after Transfer.
    template <class Item, class... Arguments> Item& Reply(Arguments&&... arguments) {
        return reply_.Add<Item>(std::forward<Arguments>(arguments)...);
    }

    // A request number that the reply repeats.
    template <class T> void Echo(T value) { AddEcho(Request<Numeric<T>>(value), Reply<Numeric<T>>()); }
    // A request string (bytes as sent) that the reply repeats.
    void EchoString(const std::string& bytes) { AddEcho(Request<StringVal>(bytes), Reply<StringVal>()); }
    // A request block that the reply repeats with the same length and bytes.
    void EchoBlock(std::span<const std::uint8_t> block) {
        AddEcho(Request<BinaryDataRef>(static_cast<const void*>(block.data()), block.size()), Reply<BinaryDataVal>());
    }
    // A reply number that must have this value.
    template <class T> void Expect(T value) {
        expected_.push_back(std::make_unique<Numeric<T>>(value));
        AddEcho(*expected_.back(), Reply<Numeric<T>>());
    }

    // Sends the request and reads the whole reply; false when the stream failed or the reply frame was bad.
    bool Transfer(DataStream& stream);
    const ProtocolMessage& ReplyMessage() const { return reply_; }
    // The reply answers this request: its code is the request's and every echo matches.
    bool Matches() const;

private:
    void AddEcho(const Data& sent, const Data& received) { echoes_.emplace_back(&sent, &received); }

    ProtocolMessage request_;
    ProtocolMessage reply_;
    std::vector<std::unique_ptr<Data>> expected_;
    std::vector<std::pair<const Data*, const Data*>> echoes_;
};

} // namespace netprotocol
