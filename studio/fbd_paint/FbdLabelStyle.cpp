#include "studio/fbd_paint/FbdLabelStyle.h"

#include "studio/fbd_model/CFBDElement.h"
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

void DrawContactLabels(FbdPainter& painter, const CFBDElement& element, size_t firstInput, ContactLabelPlace place,
                       const std::function<std::optional<std::string>(const CFBDContact&)>& textOf) {
    if (element.IsCommented())
        return;
    painter.Save();
    SelectLabelStyle(painter);
    const auto draw = [&](const CFBDContact& contact) {
        const auto text = textOf(contact);
        if (!text)
            return;
        const FbdSize size = painter.MeasureText(*text);
        const FbdRect rect = contact.GetRect();
        // Right of an input inside the element and of an output outside it; left in the other two cases.
        const bool right = contact.IsInput() == (place == ContactLabelPlace::Inside);
        const int32_t left = right ? rect.right + 1 : rect.left - size.width - 3;
        const int32_t top = rect.top + CFBDContact::Size / 2 - size.height / 2;
        const FbdRect box{left, top + 1, left + size.width + 2, top + size.height};
        DrawLabelBox(painter, box, {box.left + 1, top, box.right - 1, box.bottom}, *text);
    };
    const auto& inputs = element.GetInputs();
    for (size_t i = firstInput; i < inputs.size(); ++i)
        draw(*inputs[i]);
    for (const auto& output : element.GetOutputs())
        draw(*output);
    painter.Restore();
}

} // namespace studio
