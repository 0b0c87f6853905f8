#pragma once
// The records of the controller-database folder files, one type per record file. Each type names the fields that
// some routine interprets; the other bytes (position names and the attributes that the attribute tables describe)
// are carried unchanged: `Read` takes the named fields out of a record image and `Write` puts them back into an
// image, leaving every other byte as it was. Images are little-endian, reals IEEE single precision.

#include <cstddef>
#include <cstdint>
#include <span>

namespace common {

using RecordImage = std::span<const std::uint8_t>;
using MutableRecordImage = std::span<std::uint8_t>;

// Head of each of the five record files.
struct ControllerFileHead {
    static constexpr std::size_t Size = 10;
    static constexpr char LongNamesMark = '$';
    static constexpr char ProtocolV2Mark = '&';
    // Bit 0 of byte 4 marks a file whose numbers are stored most-significant byte first; a head that Write makes
    // never has it.
    static constexpr std::size_t ByteOrderByte = 4;
    static constexpr std::uint8_t BigEndianBit = 0x01;

    std::uint16_t count;
    std::uint8_t longNameFlag; // '$' when the folder uses 24-character position names
    std::uint8_t protocolFlag; // '&' for version 2.0 of the event protocol

    static ControllerFileHead Read(RecordImage head);
    static bool IsBigEndian(RecordImage head);
    // A head in the form every reader takes: the count little-endian, the two marks or spaces, then spaces.
    static void Write(MutableRecordImage head, std::uint16_t count, bool longNames, bool protocolV2);
};

// "log_name.cfg": a 10-byte head, then 9-byte state names.
struct StateNameEntry {
    static constexpr std::size_t HeadSize = 10;
    static constexpr std::size_t Size = 9;
};

struct ANALOG {
    static constexpr std::size_t Size = 114;
    std::uint8_t address0, address2, address3, sensorType, scaleType;
    float rangeLow, rangeHigh, lowWarning, highWarning, lowAlarm, highAlarm, hysteresis, rateTimeBase, rateRiseLimit,
        rateFallLimit, filterFactor;
    std::uint8_t failureMode;
    float substituteValue, zeroBand, filteredInput, value;
    std::uint8_t controlFlags, limitFlags, stateFlags, quality, faultFlags;

    static ANALOG Read(RecordImage record);
    void Write(MutableRecordImage record) const;
};

struct ANALOG_OUT {
    static constexpr std::size_t Size = 204;
    std::uint8_t address0, address2, address3, linkKind;
    std::uint16_t linkNumber;
    float feedback, deviationUp, deviationDown, outputHigh, outputLow;
    std::uint8_t outputMode;
    float command, outputValue, heldValue;
    std::uint8_t blockByte56, blockByte57; // bytes 56 and 57 of the channel's output block, copied each cycle
    std::uint8_t alarmFlags, outputFlags, checkMask, controlFlags, limitQuality, quality;

    static ANALOG_OUT Read(RecordImage record);
    void Write(MutableRecordImage record) const;
};

struct DIS_FV {
    static constexpr std::size_t Size = 56;
    std::uint8_t address0, address2, address3, zeroStateName, oneStateName, invert, riseMessage, fallMessage, fallAlarm,
        riseAlarm, alarmClass, faultState, channelFlags, eventFlags, quality;

    static DIS_FV Read(RecordImage record);
    void Write(MutableRecordImage record) const;
};

struct DIS_OUT {
    static constexpr std::size_t Size = 58;
    std::uint8_t address0, address2, address3, zeroStateName, oneStateName, invert, onMessage, offMessage,
        feedbackPresent, state, historyFlags, channelFlags, eventFlags, quality;

    static DIS_OUT Read(RecordImage record);
    void Write(MutableRecordImage record) const;
};

struct HAND_INP {
    static constexpr std::size_t Size = 48;
    static constexpr std::size_t TextValueSize = 17;
    std::uint8_t valueType;
    char textValue[TextValueSize]; // up to 16 characters and a zero; byte 0 is the logical value
    float realValue;               // lies inside the text area
    std::uint8_t status;

    static HAND_INP Read(RecordImage record);
    // The text is written before the real, so a real value wins over the text bytes it shares.
    void Write(MutableRecordImage record) const;
};

} // namespace common
