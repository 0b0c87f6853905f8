/*
 * Draws small framed text boxes beside an element's contacts and measures how far such boxes reach
 * inwards. Measuring and drawing select the same style and place boxes with the same helper, so a
 * measured reach matches what is drawn later.
 */
#include "studio/fbd_paint/FbdLabelStyle.h"

#include "studio/fbd_model/CFBDContact.h"
#include "studio/fbd_model/CFBDElement.h"
#include "studio/fbd_model/FbdStyleGroups.h"
#include "studio/fbd_paint/FbdStyleObjects.h"

#include <algorithm>

namespace studio {

// The font comes out 15 units high with weight 200. Fill 6 always yields a brush, so the optional
// may be dereferenced; a fill below −1 would leave it empty.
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

namespace {

// The box of a label beside the contact: right of an input inside the element and of an output outside it, left
// in the other two cases.
FbdRect ContactLabelBox(const CFBDContact& contact, FbdSize size, ContactLabelPlace place) {
    const FbdRect rect = contact.GetRect();
    const bool right = contact.IsInput() == (place == ContactLabelPlace::Inside);
    // Both sides leave one free unit beside the contact: with rect.left 100 and a text 20 wide,
    // the box runs from 77 to 99.
    const int32_t left = right ? rect.right + 1 : rect.left - size.width - 3;
    const int32_t top = rect.top + CFBDContact::Size / 2 - size.height / 2;
    return {left, top, left + size.width + 2, top + size.height};
}

} // namespace

ContactLabelReach MeasureContactTypeReach(FbdPainter& painter, const CFBDElement& element,
                                          const std::function<std::string(int32_t)>& typeName) {
    ContactLabelReach reach;
    painter.Save();
    SelectLabelStyle(painter);
    const FbdRect rect = element.GetRect();
    for (const auto& input : element.GetInputs()) {
        const FbdRect box =
            ContactLabelBox(*input, painter.MeasureText(typeName(input->GetDataType())), ContactLabelPlace::Inside);
        // Starting from 0, the reach cannot turn negative, and an element without inputs reports
        // 0.
        reach.left = std::max(reach.left, box.right - rect.left);
    }
    for (const auto& output : element.GetOutputs()) {
        const FbdRect box =
            ContactLabelBox(*output, painter.MeasureText(typeName(output->GetDataType())), ContactLabelPlace::Inside);
        reach.right = std::max(reach.right, rect.right - box.left);
    }
    painter.Restore();
    return reach;
}

void DrawContactLabels(FbdPainter& painter, const CFBDElement& element, size_t firstInput, ContactLabelPlace place,
                       const std::function<std::optional<std::string>(const CFBDContact&)>& textOf) {
    // Leaving before Save keeps Save and Restore paired.
    if (element.IsCommented())
        return;
    painter.Save();
    SelectLabelStyle(painter);
    const auto draw = [&](const CFBDContact& contact) {
        const auto text = textOf(contact);
        if (!text)
            return;
        const FbdRect box = ContactLabelBox(contact, painter.MeasureText(*text), place);
        // The frame starts one unit lower than the measured box, while the text keeps its full
        // height. Its rectangle is one unit narrower on each side, which is exactly the measured
        // text width.
        DrawLabelBox(painter, {box.left, box.top + 1, box.right, box.bottom},
                     {box.left + 1, box.top, box.right - 1, box.bottom}, *text);
    };
    const auto& inputs = element.GetInputs();
    for (size_t i = firstInput; i < inputs.size(); ++i)
        draw(*inputs[i]);
    for (const auto& output : element.GetOutputs())
        draw(*output);
    painter.Restore();
}

} // namespace studio
