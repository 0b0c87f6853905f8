#include "studio/fbd_paint/CFBDDrawContName.h"

#include "studio/fbd_model/CFBDElemBreak.h"
#include "studio/fbd_model/CFBDElemConditionalOp.h"
#include "studio/fbd_model/CFBDElemConstant.h"
#include "studio/fbd_model/CFBDElemDataArray.h"
#include "studio/fbd_model/CFBDElemExit.h"
#include "studio/fbd_model/CFBDElemExpression.h"
#include "studio/fbd_model/CFBDElemFunction.h"
#include "studio/fbd_model/CFBDElemProcedureCall.h"
#include "studio/fbd_model/CFBDElemSequenceOp.h"
#include "studio/fbd_model/CFBDElemVariable.h"
#include "studio/fbd_model/CFBDElemVariableDA.h"
#include "studio/fbd_paint/FbdLabelStyle.h"

namespace studio {

void CFBDDrawContName::VisitDataArray(CFBDElemDataArray* element) {
    DrawContactNames(*element, 0);
}

void CFBDDrawContName::VisitConditionalOp(CFBDElemConditionalOp* element) {
    DrawContactNames(*element, 0);
}

void CFBDDrawContName::VisitSequenceOp(CFBDElemSequenceOp* element) {
    DrawContactNames(*element, 0);
}

void CFBDDrawContName::VisitExit(CFBDElemExit* element) {
    DrawContactNames(*element, 0);
}

void CFBDDrawContName::VisitBreak(CFBDElemBreak* element) {
    DrawContactNames(*element, 0);
}

void CFBDDrawContName::VisitExpression(CFBDElemExpression* element) {
    DrawContactNames(*element, 0);
}

void CFBDDrawContName::VisitFunction(CFBDElemFunction* element) {
    DrawContactNames(*element, element->GetNumberSet() != 0 ? 1 : 0);
}

void CFBDDrawContName::VisitProcedureCall(CFBDElemProcedureCall* element) {
    DrawContactNames(*element, 0);
}

void CFBDDrawContName::VisitConstant(CFBDElemConstant* element) {
    DrawContactNames(*element, 0);
}

void CFBDDrawContName::VisitVariableDA(CFBDElemVariableDA* element) {
    DrawContactNames(*element, 0);
}

void CFBDDrawContName::VisitVariable(CFBDElemVariable* element) {
    DrawContactNames(*element, 0);
}

void CFBDDrawContName::DrawContactNames(const CFBDElement& element, size_t firstInput) {
    if (element.IsCommented())
        return;
    FbdPainter& painter = Painter();
    painter.Save();
    SelectLabelStyle(painter);
    const auto draw = [&](const CFBDContact& contact) {
        const std::string& text = contact.GetName();
        if (text.empty())
            return;
        const FbdSize size = painter.MeasureText(text);
        const FbdRect rect = contact.GetRect();
        const int32_t left = contact.IsInput() ? rect.left - size.width - 3 : rect.right + 1;
        const int32_t right = contact.IsInput() ? rect.left - 1 : left + size.width + 2;
        const int32_t top = rect.top + CFBDContact::Size / 2 - size.height / 2;
        const int32_t bottom = top + size.height;
        DrawLabelBox(painter, {left, top + 1, right, bottom}, {left + 1, top, right - 1, bottom}, text);
    };
    const auto& inputs = element.GetInputs();
    for (size_t i = firstInput; i < inputs.size(); ++i)
        draw(*inputs[i]);
    for (const auto& output : element.GetOutputs())
        draw(*output);
    painter.Restore();
}

} // namespace studio
