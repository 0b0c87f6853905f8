/*
 * Turns stored style numbers into the font, pen and brush values a painter accepts; nothing here
 * touches a device.
 */
#include "studio/fbd_paint/FbdStyleObjects.h"

namespace studio {

namespace {

constexpr int32_t BoldFlag = 1;
constexpr int32_t ItalicFlag = 2;
constexpr int32_t UnderlineFlag = 4;
constexpr int32_t StrikeoutFlag = 8;

// The stored fill number is the index, so the order must not change, and SolidFill must stay equal
// to the number of entries because it bounds that index.
constexpr FbdBrushStyle Hatches[] = {FbdBrushStyle::Horizontal,      FbdBrushStyle::Vertical,
                                     FbdBrushStyle::ForwardDiagonal, FbdBrushStyle::BackwardDiagonal,
                                     FbdBrushStyle::Cross,           FbdBrushStyle::DiagonalCross};
constexpr int32_t SolidFill = 6;

} // namespace

FbdDrawFont CreateStyleFont(std::string_view face, int32_t styleFlags, int32_t size) {
    FbdDrawFont font;
    font.face = face;
    // Integer halves round towards zero: size 9 gives 9 + 4 = 13.
    font.height = size + size / 2;
    font.weight = (styleFlags & BoldFlag) != 0 ? 600 : 200;
    font.italic = (styleFlags & ItalicFlag) != 0;
    font.underline = (styleFlags & UnderlineFlag) != 0;
    font.strikeout = (styleFlags & StrikeoutFlag) != 0;
    return font;
}

FbdDrawPen CreateStylePen(int32_t lineStyle, int32_t width, int32_t color) {
    return {lineStyle == -1 ? FbdPenStyle::None : FbdPenStyle::Solid, width, color, true};
}

std::optional<FbdDrawBrush> CreateStyleBrush(int32_t fillStyle, int32_t color) {
    // Fills from −1 up get past this test; 7, for example, falls through to the hollow brush at
    // the end.
    if (fillStyle < -1)
        return std::nullopt;
    if (fillStyle >= 0 && fillStyle < SolidFill)
        return FbdDrawBrush{Hatches[fillStyle], color};
    if (fillStyle == SolidFill)
        return FbdDrawBrush{FbdBrushStyle::Solid, color};
    return FbdDrawBrush{FbdBrushStyle::Hollow, color};
}

} // namespace studio
