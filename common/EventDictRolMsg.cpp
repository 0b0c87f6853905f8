/*
 * Builds one journal message and lays it out for sending. The constructor stamps the time, each
 * typed method turns its value into little-endian bytes, and they all end in the private Add,
 * which alone grows the argument list. Add keeps argBlockSize_ equal to the bytes the arguments
 * take on the wire, so a caller can size the buffer by WireSize before WriteWire fills it without
 * checking any length.
 */
#include "common/EventDictRolMsg.h"

#include "platform/win/LittleEndian.h"

#include <algorithm>
#include <bit>
#include <chrono>

namespace common {

namespace {

template <class T> std::vector<std::uint8_t> LittleEndianBytes(T value) {
    std::vector<std::uint8_t> bytes(sizeof(T));
    win::StoreLittleEndian(bytes.data(), value);
    return bytes;
}

} // namespace

EventDictRolMsg::EventDictRolMsg(std::uint32_t dictionary, std::uint32_t event, std::uint8_t channelClass,
                                 std::int16_t channel)
    : dictionary_(dictionary), event_(event), channelClass_(channelClass), channel_(channel) {
    // The clock is read once, so both parts belong to the same instant: 1700000000123 gives
    // 1700000000 seconds and 123 milliseconds.
    const auto sinceEpoch =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch());
    time_ = static_cast<std::uint32_t>(sinceEpoch.count() / 1000);
    milliseconds_ = static_cast<std::uint16_t>(sinceEpoch.count() % 1000);
}

void EventDictRolMsg::Add(std::uint8_t type, std::vector<std::uint8_t> value) {
    // The two extra bytes are the type and size before each value. A text of 252 characters takes
    // 252 + 1 + 2 = 255 bytes and just fits an empty message. Staying below 256 also lets
    // WriteWire store each size and the argument count in one byte.
    const std::size_t block = argBlockSize_ + value.size() + 2;
    if (block >= ArgBlockLimit) {
        throw ArgBlockLengthError(static_cast<std::uint32_t>(block));
    }
    // The size grows only after the argument is stored, so a failed allocation leaves both
    // unchanged.
    arguments_.push_back({type, std::move(value)});
    argBlockSize_ = block;
}

void EventDictRolMsg::AddByte(int value) {
    // Only the low byte is kept: 300 is stored as 44.
    Add(ByteArgument, {static_cast<std::uint8_t>(value)});
}

void EventDictRolMsg::AddWord(int value) {
    Add(WordArgument, LittleEndianBytes(static_cast<std::uint16_t>(value)));
}

void EventDictRolMsg::AddInt(int value) {
    Add(IntArgument, LittleEndianBytes(static_cast<std::uint32_t>(value)));
}

void EventDictRolMsg::AddFloat(float value) {
    Add(FloatArgument, LittleEndianBytes(std::bit_cast<std::uint32_t>(value)));
}

void EventDictRolMsg::AddDouble(double value) {
    Add(DoubleArgument, LittleEndianBytes(std::bit_cast<std::uint64_t>(value)));
}

void EventDictRolMsg::AddText(std::string_view text) {
    if (text.size() > MaxTextLength) {
        throw StringLengthError(static_cast<std::uint32_t>(text.size()));
    }
    std::vector<std::uint8_t> value(text.begin(), text.end());
    value.push_back(0);
    Add(TextArgument, std::move(value));
}

void EventDictRolMsg::WriteWire(std::uint8_t* out) const {
    win::StoreLittleEndian(out, time_);
    win::StoreLittleEndian(out + 4, milliseconds_);
    win::StoreLittleEndian(out + 6, dictionary_);
    win::StoreLittleEndian(out + 10, event_);
    out[14] = channelClass_;
    win::StoreLittleEndian(out + 15, static_cast<std::uint16_t>(channel_));
    out[17] = static_cast<std::uint8_t>(arguments_.size());
    std::uint8_t* at = out + WireHeadSize;
    for (const Argument& argument : arguments_) {
        at[0] = argument.type;
        at[1] = static_cast<std::uint8_t>(argument.value.size());
        std::copy(argument.value.begin(), argument.value.end(), at + 2);
        at += argument.value.size() + 2;
    }
}

} // namespace common
