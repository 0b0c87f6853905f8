/*
 * Holds one datagram as a plain byte array and gives typed access to the fields of its head. Each
 * multi-byte accessor goes through Load or Store at a fixed offset, so the host's byte order and
 * struct padding play no part. The same object can carry a request and then its answer: the
 * setters overwrite single fields and leave the other bytes as they were.
 */
#pragma once
// The request and answer of the emulated controller's UDP protocol: a 24-byte head and 1024 data bytes, served
// in place. Numbers are little-endian.

#include "platform/win/LittleEndian.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace emulator {

struct ControllerDatagram {
    static constexpr std::size_t Size = 1048;
    static constexpr std::size_t HeadSize = 24;
    static constexpr std::size_t DataSize = Size - HeadSize;

    // The fields run up to the data: dictionary in bytes 10 and 11, selector in 12 and 13, count
    // in 14 to 17, first in 18 to 21, status in 22 and 23. Moving one means checking its
    // neighbours, as nothing here detects an overlap.
    static constexpr std::size_t CommandOffset = 6;
    static constexpr std::size_t JournalMarkOffset = 7;
    static constexpr std::size_t DictionaryOffset = 10;
    static constexpr std::size_t SelectorOffset = 12;
    static constexpr std::size_t CountOffset = 14;
    static constexpr std::size_t FirstOffset = 18;
    static constexpr std::size_t StatusOffset = 22;

    static constexpr std::uint8_t JournalCommand = 0;
    static constexpr std::uint8_t ReadRecordsCommand = 1;
    static constexpr std::uint8_t WriteRecordCommand = 2;
    static constexpr std::uint8_t ReadValuesCommand = 5;
    static constexpr std::uint8_t WriteValuesCommand = 11;

    static constexpr std::uint8_t JournalRequestMark = 23;
    static constexpr std::uint8_t JournalAnswerMark = 24;

    // Starts as zeros, so head bytes without a setter, such as 0 to 5, stay zero in a freshly
    // built datagram.
    std::array<std::uint8_t, Size> bytes{};

    std::uint8_t Command() const { return bytes[CommandOffset]; }
    void SetCommand(std::uint8_t value) { bytes[CommandOffset] = value; }
    std::uint8_t JournalMark() const { return bytes[JournalMarkOffset]; }
    void SetJournalMark(std::uint8_t value) { bytes[JournalMarkOffset] = value; }
    // Read unsigned and then cast, so the bytes FF FF come out as -1.
    std::int16_t Dictionary() const { return static_cast<std::int16_t>(Load<std::uint16_t>(DictionaryOffset)); }
    void SetDictionary(std::int16_t value) { Store(DictionaryOffset, static_cast<std::uint16_t>(value)); }
    std::int16_t Selector() const { return static_cast<std::int16_t>(Load<std::uint16_t>(SelectorOffset)); }
    void SetSelector(std::int16_t value) { Store(SelectorOffset, static_cast<std::uint16_t>(value)); }
    std::uint32_t Count() const { return Load<std::uint32_t>(CountOffset); }
    void SetCount(std::uint32_t value) { Store(CountOffset, value); }
    std::uint32_t First() const { return Load<std::uint32_t>(FirstOffset); }
    void SetFirst(std::uint32_t value) { Store(FirstOffset, value); }
    std::uint16_t Status() const { return Load<std::uint16_t>(StatusOffset); }
    void SetStatus(std::uint16_t value) { Store(StatusOffset, value); }
    // The pointer carries no length; callers must stay within DataSize bytes of it.
    std::uint8_t* Data() { return bytes.data() + HeadSize; }
    const std::uint8_t* Data() const { return bytes.data() + HeadSize; }

private:
    // Count at offset 14 and First at 18 are not multiples of four, so an ordinary struct laid
    // over the bytes would place them differently.
    template <class T> T Load(std::size_t offset) const { return win::LoadLittleEndian<T>(bytes.data() + offset); }
    template <class T> void Store(std::size_t offset, T value) { win::StoreLittleEndian(bytes.data() + offset, value); }
};

} // namespace emulator
