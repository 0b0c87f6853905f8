#pragma once
// One request or reply frame: code u16, items length u32, the items, CRC u16, all little-endian.
//
// A reply is prepared before it is received: the sender of a request builds a message with code 0 and adds the
// items it expects, in wire order; receiving fills them in and overwrites the code. A peer that serves
// requests reads the code first (ReceiveCode), adds the items that code carries and then reads the rest
// (ReceiveBody), which says why a bad frame failed so that the peer can answer it with an error reply.

#include "netprobe/protocol/Data.h"
#include "netprobe/protocol/DataStream.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace netprotocol {

// The outcome of reading a frame's body.
enum class FrameStatus {
    Complete,  // every item and a matching CRC were read
    Broken,    // the stream delivered too few bytes or an item refused its bytes; the rest of the frame is unread
    BadLength, // the length field differs from the items' size; the input has been drained
    BadCrc,    // the CRC differs; the input has been drained (not for an error reply)
};

class ProtocolMessage {
public:
    static constexpr std::uint16_t ErrorReplyCode = 0xFFFF;

    explicit ProtocolMessage(std::uint16_t code = 0) : code_(code) {}

    // Appends an owned item; a null item is ignored.
    void AddItem(std::unique_ptr<Data> item);
    template <class Item, class... Arguments> Item& Add(Arguments&&... arguments) {
        auto item = std::make_unique<Item>(std::forward<Arguments>(arguments)...);
        Item& added = *item;
        items_.push_back(std::move(item));
        return added;
    }

    std::uint16_t Code() const { return code_; }
    std::uint16_t ErrorNumber() const { return errorNumber_; }
    bool IsErrorReply() const { return code_ == ErrorReplyCode; }
    const std::vector<std::unique_ptr<Data>>& Items() const { return items_; }
    // The total wire size of the items.
    std::uint64_t ItemsLength() const;

    // Writes the whole frame with one write to the stream.
    bool Send(DataStream& stream) const;
    // Reads one frame: an error reply (true, code 0xFFFF and its number), or a frame with exactly the items the
    // message holds.
    bool Receive(DataStream& stream);
    bool ReceiveCode(DataStream& stream);
    FrameStatus ReceiveBody(DataStream& stream);

    // The CRC the message would carry if it were sent now.
    std::uint16_t Crc() const;

private:
    FrameStatus ReceiveErrorBody(DataStream& stream);

    std::uint16_t code_;
    std::uint16_t errorNumber_ = 0;
    std::vector<std::unique_ptr<Data>> items_;
};

// The CRC of a frame of this message whose length field holds itemsLength.
std::uint16_t ProtocolCrc(const ProtocolMessage& message, std::uint32_t itemsLength);

// "Ошибка связи." for 0 and every number without a text of its own.
std::string ProtocolErrorText(std::uint16_t errorNumber);
// The empty text for a number the caller has chosen not to show, otherwise ProtocolErrorText.
std::string ProtocolErrorMessage(const std::set<std::uint16_t>& suppressed, std::uint16_t errorNumber);

bool SendErrorReply(std::uint16_t errorNumber, DataStream& stream);

} // namespace netprotocol
