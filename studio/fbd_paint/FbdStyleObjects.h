#pragma once
// Fonts, pens and brushes from the style values stored with scheme objects. Every painter of diagrams makes its
// drawing objects through these, so a stored style looks the same on screen and on paper.

#include "studio/fbd_paint/FbdPainter.h"

#include <optional>
#include <string_view>

namespace studio {

// Cell height size + size / 2; weight 600 for bit 1 of the flags, else 200; bits 2, 4 and 8 italic, underline
// and strike-out.
FbdDrawFont CreateStyleFont(std::string_view face, int32_t styleFlags, int32_t size);
// A line style of −1 draws nothing; any other a solid line in the colour, inside the bounds of what it outlines.
FbdDrawPen CreateStylePen(int32_t lineStyle, int32_t width, int32_t color);
// −1 and anything above 6 are hollow, 0 to 5 hatches, 6 solid; below −1 there is no such brush.
std::optional<FbdDrawBrush> CreateStyleBrush(int32_t fillStyle, int32_t color);

} // namespace studio
