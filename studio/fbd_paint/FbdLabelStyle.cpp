#include "studio/fbd_paint/FbdLabelStyle.h"

#include "studio/fbd_model/FbdStyleGroups.h"
#include "studio/fbd_paint/FbdStyleObjects.h"

namespace studio {

void SelectLabelStyle(FbdPainter& painter) {
    painter.SetFont(CreateStyleFont("Arial Cyr", 0, 10));
    painter.SetPen(CreateStylePen(0, 0, Rgb(0, 0, 0)));
    painter.SetBrush(*CreateStyleBrush(6, Rgb(255, 255, 255)));
    painter.SetTextColor(Rgb(0, 0, 0));
}

void DrawLabelBox(FbdPainter& painter, const FbdRect& box, const FbdRect& textRect, std::string_view text) {
    painter.Rectangle(box);
    painter.DrawText(text, textRect, FbdTextFormat::Left);
}

} // namespace studio
