#pragma once
// The pens, brushes and fonts of scheme objects and their fields in stored records. An element's record and the
// scheme properties record name the same fields with different prefixes: "FBDLineColor" in the one is
// "FBDExitLineColor" in the other, "FBDNameFont" is "FBDExitNameFont"; each read and write takes that prefix.

#include "fbdformat/FbdRecord.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace studio {

// Colours are COLORREF values: red in the low byte, then green, then blue.
constexpr int32_t Rgb(int r, int g, int b) {
    return r | (g << 8) | (b << 16);
}

// A style of −1 draws no line; any other value a solid one.
struct FbdPen {
    int32_t color = 0;
    int32_t width = 0;
    int32_t style = 0;

    bool operator==(const FbdPen&) const = default;
};

// A style of −1 fills nothing; 0 to 5 are hatches, 6 a solid fill.
struct FbdBrush {
    int32_t color = 0;
    int32_t style = 0;

    bool operator==(const FbdBrush&) const = default;
};

struct FbdFont {
    int32_t color = 0;
    std::string face;
    // The font's character set; only fonts "with language" store it.
    int32_t language = 0;
    // Bits: 1 bold, 2 italic, 4 underline, 8 strike-out.
    int32_t style = 0;
    // 0 left, 1 centre, 2 right.
    int32_t alignment = 0;
    int32_t height = 0;

    bool operator==(const FbdFont&) const = default;
};

// Scheme coordinates are stored as float32 and read truncated toward zero. Beyond 2^24 a float no longer holds
// every whole number, so stored values are kept within that; a value that is no number reads as 0.
constexpr int32_t MaxSchemeCoordinate = 1 << 24;
int32_t ToSchemeUnits(float stored);

// Prefix "FBD" for a frame pen, "FBDCont" for a contact pen ("FBDExit", "FBDExitCont" in the style record).
FbdPen ReadPen(const fbdformat::FbdRecord& record, std::string_view prefix);
void WritePen(fbdformat::FbdRecord& record, std::string_view prefix, const FbdPen& pen);
FbdBrush ReadBrush(const fbdformat::FbdRecord& record, std::string_view prefix);
void WriteBrush(fbdformat::FbdRecord& record, std::string_view prefix, const FbdBrush& brush);
// Prefix "FBDText" or "FBDName" ("FBDExitName" in the style record). The language is read and written where the
// record has the field, and is 0 where it has none.
FbdFont ReadFont(const fbdformat::FbdRecord& record, std::string_view prefix);
void WriteFont(fbdformat::FbdRecord& record, std::string_view prefix, const FbdFont& font);

bool HasField(const fbdformat::FbdRecord& record, std::string_view field);
std::string FieldName(std::string_view prefix, std::string_view name);
// The record's field of the prefix joined to a field's own name ("FBDExit" and "LineColor"); FieldError when the
// record has none.
const fbdformat::FbdFieldDefinition& StyleField(const fbdformat::FbdRecord& record, std::string_view prefix,
                                                std::string_view name);

} // namespace studio
