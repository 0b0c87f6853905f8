#pragma once
// One journal message of the controller: it names its text only by a dictionary and an event number and carries
// the values to be put into that text. The same bytes go to SCADA servers, so the arguments are kept as they are
// sent: a type, a size and the little-endian value (a text with its terminating zero).

#include "common/NumberedError.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace common {

class EventDictRolMsg {
public:
    class Error : public NumberedError {
        using NumberedError::NumberedError;
    };
    // Carries the length of the refused text.
    class StringLengthError : public Error {
    public:
        explicit StringLengthError(std::uint32_t length) : Error("journal text too long", length) {}
    };
    // Carries the size the argument block would have reached.
    class ArgBlockLengthError : public Error {
    public:
        explicit ArgBlockLengthError(std::uint32_t size) : Error("journal argument block too long", size) {}
    };

    static constexpr std::uint8_t ByteArgument = 1;
    static constexpr std::uint8_t WordArgument = 3;
    static constexpr std::uint8_t IntArgument = 5;
    static constexpr std::uint8_t FloatArgument = 7;
    static constexpr std::uint8_t DoubleArgument = 8;
    static constexpr std::uint8_t TextArgument = 9;
    static constexpr std::size_t MaxTextLength = 253;
    // The argument block stays below this many bytes.
    static constexpr std::size_t ArgBlockLimit = 256;
    // Bytes of a message on the wire before its arguments.
    static constexpr std::size_t WireHeadSize = 18;

    struct Argument {
        std::uint8_t type;
        std::vector<std::uint8_t> value;
    };

    // Stamped with the current time.
    EventDictRolMsg(std::uint32_t dictionary, std::uint32_t event, std::uint8_t channelClass, std::int16_t channel);

    // Each appends one argument, or throws and leaves the message as it was: a text longer than MaxTextLength
    // gives StringLengthError, an argument that would make the block ArgBlockLimit bytes or more
    // ArgBlockLengthError.
    void AddByte(int value);
    void AddWord(int value);
    void AddInt(int value);
    void AddFloat(float value);
    void AddDouble(double value);
    void AddText(std::string_view text);

    std::uint32_t Time() const { return time_; }
    std::uint16_t Milliseconds() const { return milliseconds_; }
    std::uint32_t Dictionary() const { return dictionary_; }
    std::uint32_t Event() const { return event_; }
    std::uint8_t ChannelClass() const { return channelClass_; }
    std::int16_t Channel() const { return channel_; }
    std::size_t ArgumentCount() const { return arguments_.size(); }
    const Argument& GetArgument(std::size_t index) const { return arguments_.at(index); }

    // The message as SCADA servers receive it: u32 time, u16 milliseconds, u32 dictionary, u32 event, u8 class,
    // u16 channel, u8 argument count, then per argument u8 type, u8 size and the value.
    std::size_t WireSize() const { return WireHeadSize + argBlockSize_; }
    void WriteWire(std::uint8_t* out) const;

private:
    void Add(std::uint8_t type, std::vector<std::uint8_t> value);

    std::uint32_t time_;
    std::uint16_t milliseconds_;
    std::uint32_t dictionary_;
    std::uint32_t event_;
    std::uint8_t channelClass_;
    std::int16_t channel_;
    std::vector<Argument> arguments_;
    std::size_t argBlockSize_ = 0;
};

} // namespace common
