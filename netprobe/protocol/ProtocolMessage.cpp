/*
 * Builds, sends, receives and checks frames. Send computes the items' length first, since it
 * precedes them on the wire, and ends with a CRC over code, length and items; receiving rebuilds
 * the same CRC from the values read. ReceiveCode must run before ReceiveBody, because the code
 * decides whether the body is an error number or the items already added.
 */
#include "netprobe/protocol/ProtocolMessage.h"

#include "netprobe/protocol/BufferedStream.h"
#include "netprobe/protocol/LimitedStream.h"
#include "netprobe/protocol/Numeric.h"
#include "netprobe/protocol/WireForm.h"

#include <limits>

namespace netprotocol {

namespace {

// The body of an error reply is one u16, the error number.
constexpr std::uint32_t ErrorReplyLength = 2;

// Skips whatever is left of a bad frame, so the next frame starts in step. It ends only when a read fails: the
// peer fell silent for the stream's time-out or closed.
void Drain(DataStream& stream) {
    std::uint8_t byte = 0;
    while (stream.Read(&byte, 1) == 1) {
    }
}

} // namespace

void ProtocolMessage::AddItem(std::unique_ptr<Data> item) {
    if (item) {
        items_.push_back(std::move(item));
    }
}

// Summed in 64 bits so that Send can notice a total too large for the 32-bit length field.
std::uint64_t ProtocolMessage::ItemsLength() const {
    std::uint64_t length = 0;
    for (const auto& item : items_) {
        length += item->Size();
    }
    return length;
}

bool ProtocolMessage::Send(DataStream& stream) const {
    const std::uint64_t length = ItemsLength();
    // Checked before anything is written, so a refused message leaves the stream untouched.
    if (length > std::numeric_limits<std::uint32_t>::max()) {
        return false;
    }
    BufferedStream buffered(stream);
    bool written = WriteNumber(buffered, code_) && WriteNumber(buffered, static_cast<std::uint32_t>(length));
    // The first failed write ends the loop, and the frame is then not flushed.
    for (auto item = items_.begin(); written && item != items_.end(); ++item) {
        written = (*item)->Write(buffered);
    }
    written = written && WriteNumber(buffered, ProtocolCrc(*this, static_cast<std::uint32_t>(length)));
    return written && buffered.Flush();
}

bool ProtocolMessage::Receive(DataStream& stream) {
    return ReceiveCode(stream) && ReceiveBody(stream) == FrameStatus::Complete;
}

bool ProtocolMessage::ReceiveCode(DataStream& stream) {
    return ReadNumber(stream, code_);
}

FrameStatus ProtocolMessage::ReceiveBody(DataStream& stream) {
    if (IsErrorReply()) {
        return ReceiveErrorBody(stream);
    }
    std::uint32_t length = 0;
    if (!ReadNumber(stream, length)) {
        return FrameStatus::Broken;
    }
    // Confines the items to the announced length, so a wrong length inside an item cannot make it
    // consume the CRC.
    LimitedStream body(stream, length);
    for (const auto& item : items_) {
        if (!item->Read(body)) {
            if (!body.Exceeded()) {
                return FrameStatus::Broken;
            }
            Drain(stream);
            return FrameStatus::BadLength;
        }
    }
    // Items may end early: 5 bytes read under a length of 8 leave 3 that would be taken for the
    // CRC.
    if (ItemsLength() != length) {
        Drain(stream);
        return FrameStatus::BadLength;
    }
    std::uint16_t crc = 0;
    // Read from the stream itself, as the length field does not count the CRC.
    if (!ReadNumber(stream, crc)) {
        return FrameStatus::Broken;
    }
    if (crc != ProtocolCrc(*this, length)) {
        Drain(stream);
        return FrameStatus::BadCrc;
    }
    return FrameStatus::Complete;
}

FrameStatus ProtocolMessage::ReceiveErrorBody(DataStream& stream) {
    std::uint32_t length = 0;
    if (!ReadNumber(stream, length)) {
        return FrameStatus::Broken;
    }
    // Any other length would have the number and the CRC read from the wrong bytes.
    if (length != ErrorReplyLength) {
        Drain(stream);
        return FrameStatus::BadLength;
    }
    std::uint16_t crc = 0;
    if (!ReadNumber(stream, errorNumber_) || !ReadNumber(stream, crc)) {
        return FrameStatus::Broken;
    }
    // Built by hand because the number is kept in errorNumber_, not as an item; the result equals
    // the CRC that SendErrorReply's frame carries.
    Crc16 expected;
    AddNumberToCrc(expected, code_);
    AddNumberToCrc(expected, length);
    AddNumberToCrc(expected, errorNumber_);
    return crc == expected.Value() ? FrameStatus::Complete : FrameStatus::BadCrc;
}

std::uint16_t ProtocolMessage::Crc() const {
    return ProtocolCrc(*this, static_cast<std::uint32_t>(ItemsLength()));
}

std::uint16_t ProtocolCrc(const ProtocolMessage& message, std::uint32_t itemsLength) {
    Crc16 crc;
    AddNumberToCrc(crc, message.Code());
    AddNumberToCrc(crc, itemsLength);
    for (const auto& item : message.Items()) {
        item->AddToCrc(crc);
    }
    return crc.Value();
}

// For error 2 the frame is code 0xFFFF, length 2, number 2 and the CRC, 10 bytes in total.
bool SendErrorReply(std::uint16_t errorNumber, DataStream& stream) {
    ProtocolMessage reply(ProtocolMessage::ErrorReplyCode);
    reply.Add<Numeric<std::uint16_t>>(errorNumber);
    return reply.Send(stream);
}

} // namespace netprotocol
