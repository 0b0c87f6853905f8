/*
 * Sets up page settings and converts them to and from their fixed byte record. Read and Write use
 * the same offsets, so a change to one must be made in the other and in kRecordSize. The load and
 * store helpers fix the byte order and carry signed and float values as unsigned bits.
 */
#include "sheetout/PageSettings.h"

#include "platform/win/LittleEndian.h"

#include <bit>
#include <type_traits>

namespace sheetout {

namespace {

constexpr std::uint16_t kPaperA4 = 9;
constexpr std::int16_t kScreenDpi = 96;
// 17 is 0x11, that is kAlignLeft with kAlignTop.
constexpr std::uint16_t kInitialAlignment = 17;

template <class T> T LoadField(const std::uint8_t* record, std::size_t offset) {
    using Unsigned = std::make_unsigned_t<T>;
    // Going through the unsigned type keeps the bit pattern: the bytes FF FF load as 65535 and
    // become -1 in a signed field.
    return static_cast<T>(win::LoadLittleEndian<Unsigned>(record + offset));
}

template <class T> void StoreField(std::uint8_t* record, std::size_t offset, T value) {
    win::StoreLittleEndian(record + offset, static_cast<std::make_unsigned_t<T>>(value));
}

float LoadFloat(const std::uint8_t* record, std::size_t offset) {
    return std::bit_cast<float>(win::LoadLittleEndian<std::uint32_t>(record + offset));
}

void StoreFloat(std::uint8_t* record, std::size_t offset, float value) {
    win::StoreLittleEndian(record + offset, std::bit_cast<std::uint32_t>(value));
}

} // namespace

// Assigning a fresh object first clears whatever the settings held before, margins and stretching
// included.
void PageSettings::Init() {
    *this = PageSettings{};
    paper = kPaperA4;
    orientation = kPortrait;
    alignment = kInitialAlignment;
    sourceDpiX = kScreenDpi;
    sourceDpiY = kScreenDpi;
}

// The record must have 30 readable bytes; nothing here checks its length or the values.
PageSettings PageSettings::Read(const std::uint8_t* record) {
    PageSettings settings;
    settings.size = LoadField<std::uint16_t>(record, 0);
    settings.paper = LoadField<std::uint16_t>(record, 2);
    settings.leftMargin = LoadField<std::int16_t>(record, 4);
    settings.rightMargin = LoadField<std::int16_t>(record, 6);
    settings.topMargin = LoadField<std::int16_t>(record, 8);
    settings.bottomMargin = LoadField<std::int16_t>(record, 10);
    settings.orientation = LoadField<std::uint16_t>(record, 12);
    // The floats sit at 14 and 18, which are not multiples of 4, so the record has no padding and
    // cannot be replaced by a copy of the struct's memory.
    settings.scaleX = LoadFloat(record, 14);
    settings.scaleY = LoadFloat(record, 18);
    settings.alignment = LoadField<std::uint16_t>(record, 22);
    settings.stretchToWidth = record[24];
    settings.stretchToHeight = record[25];
    settings.sourceDpiX = LoadField<std::int16_t>(record, 26);
    settings.sourceDpiY = LoadField<std::int16_t>(record, 28);
    return settings;
}

// Fills bytes 0 to 29 without gaps, so the target needs room for kRecordSize bytes.
void PageSettings::Write(std::uint8_t* record) const {
    StoreField(record, 0, size);
    StoreField(record, 2, paper);
    StoreField(record, 4, leftMargin);
    StoreField(record, 6, rightMargin);
    StoreField(record, 8, topMargin);
    StoreField(record, 10, bottomMargin);
    StoreField(record, 12, orientation);
    StoreFloat(record, 14, scaleX);
    StoreFloat(record, 18, scaleY);
    StoreField(record, 22, alignment);
    record[24] = stretchToWidth;
    record[25] = stretchToHeight;
    StoreField(record, 26, sourceDpiX);
    StoreField(record, 28, sourceDpiY);
}

PageSettings::Record PageSettings::ToRecord() const {
    Record record{};
    Write(record.data());
    return record;
}

} // namespace sheetout
