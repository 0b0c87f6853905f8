#pragma once
// The page settings that a caller hands to every printing export: margins, orientation, scales, the print
// dialog's alignment and stretching, and the resolution of the source image. Across the library boundary it
// travels as a 30-byte little-endian record, read and written field by field.

#include <array>
#include <cstdint>

namespace sheetout {

struct PageSettings {
    static constexpr std::size_t kRecordSize = 30;
    using Record = std::array<std::uint8_t, kRecordSize>;

    // Printer orientation codes.
    static constexpr std::uint16_t kPortrait = 1;
    static constexpr std::uint16_t kLandscape = 2;

    // Alignment flags: one across, one down, and the proportional stretch.
    static constexpr std::uint16_t kAlignLeft = 0x1;
    static constexpr std::uint16_t kAlignRight = 0x2;
    static constexpr std::uint16_t kAlignCentreAcross = 0x4;
    static constexpr std::uint16_t kAlignTop = 0x10;
    static constexpr std::uint16_t kAlignBottom = 0x20;
    static constexpr std::uint16_t kAlignCentreDown = 0x40;
    static constexpr std::uint16_t kStretchProportional = 0x80;

    std::uint16_t size = kRecordSize; // not checked by the library
    std::uint16_t paper = 0;          // not read by the library
    std::int16_t leftMargin = 0;      // 0.1 mm
    std::int16_t rightMargin = 0;
    std::int16_t topMargin = 0;
    std::int16_t bottomMargin = 0;
    std::uint16_t orientation = kPortrait;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    std::uint16_t alignment = 0;
    std::uint8_t stretchToWidth = 0;
    std::uint8_t stretchToHeight = 0;
    std::int16_t sourceDpiX = 0;
    std::int16_t sourceDpiY = 0;

    // The record as the IDE's print service sets it up before the first page setup: A4 portrait, no margins,
    // scale 1, an image of screen resolution.
    void Init();

    static PageSettings Read(const std::uint8_t* record);
    void Write(std::uint8_t* record) const;
    Record ToRecord() const;
};

} // namespace sheetout
