#pragma once
// The small white boxes of the overlay layers (contact types and names, run order, online values): one font, a
// thin black frame, a white fill and black text.

#include "studio/fbd_paint/FbdPainter.h"

#include <string_view>

namespace studio {

// Selects the label font, pen, brush and text colour; the caller saves and restores around it.
void SelectLabelStyle(FbdPainter& painter);
// The box drawn at its rectangle and the text written inside it.
void DrawLabelBox(FbdPainter& painter, const FbdRect& box, const FbdRect& textRect, std::string_view text);

} // namespace studio
