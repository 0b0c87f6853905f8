/*
 * Draws run-time values beside the elements of a scheme, each in a label box sized to its measured
 * text. The visit methods sort elements into three routes: data arrays show one value text,
 * sequence operators show their loop counter, and the other kinds handled here show the value of
 * each output. Each route saves the painter, selects the label style before measuring, and
 * restores the painter at the end. The output route also writes to the model, as it stores the
 * text colour in the element.
 */
#include "studio/fbd_paint/CFBDDrawVariableValue.h"

#include "platform/win/AnsiCompare.h"
#include "studio/fbd_model/CFBDElemConstant.h"
#include "studio/fbd_model/CFBDElemDataArray.h"
#include "studio/fbd_model/CFBDElemExpression.h"
#include "studio/fbd_model/CFBDElemFunction.h"
#include "studio/fbd_model/CFBDElemSequenceOp.h"
#include "studio/fbd_model/CFBDElemVariable.h"
#include "studio/fbd_model/CFBDElemVariableDA.h"
#include "studio/fbd_paint/FbdLabelStyle.h"

#include <string>

namespace studio {

namespace {

constexpr int32_t ChangedColor = Rgb(255, 0, 0);
constexpr int32_t UnchangedColor = Rgb(0, 0, 0);

} // namespace

void CFBDDrawVariableValue::VisitDataArray(CFBDElemDataArray* element) {
    DrawArrayValue(*element);
}

void CFBDDrawVariableValue::VisitSequenceOp(CFBDElemSequenceOp* element) {
    DrawLoopCounter(*element);
}

void CFBDDrawVariableValue::VisitExpression(CFBDElemExpression* element) {
    DrawOutputValues(*element);
}

void CFBDDrawVariableValue::VisitFunction(CFBDElemFunction* element) {
    DrawOutputValues(*element);
}

void CFBDDrawVariableValue::VisitConstant(CFBDElemConstant* element) {
    DrawOutputValues(*element);
}

void CFBDDrawVariableValue::VisitVariableDA(CFBDElemVariableDA* element) {
    DrawOutputValues(*element);
}

void CFBDDrawVariableValue::VisitVariable(CFBDElemVariable* element) {
    DrawOutputValues(*element);
}

void CFBDDrawVariableValue::DrawOutputValues(CFBDElement& element) {
    if (element.IsCommented())
        return;
    FbdPainter& painter = Painter();
    painter.Save();
    SelectLabelStyle(painter);
    for (const auto& output : element.GetOutputs()) {
        // The two values are compared only while valueRefresh is set. Other paints take the colour
        // stored in the element, which is why the element is passed without const.
        if (Environment().valueRefresh) {
            const bool changed = !win::EqualNoCase(output->GetPreviousValue(), output->GetCurrentValue());
            element.SetValueColor(changed ? ChangedColor : UnchangedColor);
        }
        painter.SetTextColor(element.GetValueColor());
        const std::string& text = output->GetCurrentValue();
        // This test follows the colour update, so an output with an empty value gets no box but
        // still sets the element's colour.
        if (text.empty())
            continue;
        const FbdSize size = painter.MeasureText(text);
        const FbdRect rect = output->GetRect();
        // The box stands right of the contact with its bottom two pixels above the contact's
        // middle. With the contact's right edge at 200, its middle at 105 and a text of 20 by 12,
        // it is {202, 91, 224, 103}.
        const FbdRect box{rect.right + 2, rect.top + CFBDContact::Size / 2 - size.height - 2,
                          rect.right + size.width + 4, rect.top + CFBDContact::Size / 2 - 2};
        DrawLabelBox(painter, box, box, text);
    }
    painter.Restore();
}

void CFBDDrawVariableValue::DrawLoopCounter(const CFBDElemSequenceOp& element) {
    if (Environment().debugRemote || element.IsCommented())
        return;
    FbdPainter& painter = Painter();
    painter.Save();
    SelectLabelStyle(painter);
    const std::string text = std::to_string(element.GetLoopCounter());
    const FbdSize size = painter.MeasureText(text);
    // The box rests on the element's top edge: an element at (100, 50) and a text of 8 by 12 give
    // {100, 38, 110, 50}.
    const FbdRect box{element.GetX(), element.GetY() - size.height, element.GetX() + size.width + 2, element.GetY()};
    DrawLabelBox(painter, box, box, text);
    painter.Restore();
}

void CFBDDrawVariableValue::DrawArrayValue(const CFBDElemDataArray& element) {
    const std::string& text = element.GetValueText();
    if (text.empty())
        return;
    FbdPainter& painter = Painter();
    painter.Save();
    SelectLabelStyle(painter);
    const FbdSize size = painter.MeasureText(text);
    const FbdRect rect = element.GetRect();
    const int32_t left = rect.right + 1;
    // Centres the box on the element's height: top 100, height 40 and text height 12 give 100 + 20
    // - 6 = 114.
    const int32_t top = rect.top + element.GetHeight() / 2 - size.height / 2;
    const FbdRect box{left, top, left + size.width + 2, top + size.height};
    DrawLabelBox(painter, box, box, text);
    painter.Restore();
}

} // namespace studio
