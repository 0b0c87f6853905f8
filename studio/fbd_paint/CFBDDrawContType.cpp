#include "studio/fbd_paint/CFBDDrawContType.h"

#include "studio/fbd_model/CFBDElemBreak.h"
#include "studio/fbd_model/CFBDElemConditionalOp.h"
#include "studio/fbd_model/CFBDElemConstant.h"
#include "studio/fbd_model/CFBDElemDataArray.h"
#include "studio/fbd_model/CFBDElemExit.h"
#include "studio/fbd_model/CFBDElemExpression.h"
#include "studio/fbd_model/CFBDElemFunction.h"
#include "studio/fbd_model/CFBDElemMessage.h"
#include "studio/fbd_model/CFBDElemProcedureCall.h"
#include "studio/fbd_model/CFBDElemSequenceOp.h"
#include "studio/fbd_model/CFBDElemVariable.h"
#include "studio/fbd_model/CFBDElemVariableDA.h"
#include "studio/fbd_paint/FbdLabelStyle.h"

namespace studio {

void CFBDDrawContType::VisitMessage(CFBDElemMessage* element) {
    DrawContactTypes(*element, 0);
}

void CFBDDrawContType::VisitDataArray(CFBDElemDataArray* element) {
    DrawContactTypes(*element, 0);
}

void CFBDDrawContType::VisitConditionalOp(CFBDElemConditionalOp* element) {
    DrawContactTypes(*element, 0);
}

void CFBDDrawContType::VisitSequenceOp(CFBDElemSequenceOp* element) {
    DrawContactTypes(*element, 0);
}

void CFBDDrawContType::VisitExit(CFBDElemExit* element) {
    DrawContactTypes(*element, 0);
}

void CFBDDrawContType::VisitBreak(CFBDElemBreak* element) {
    DrawContactTypes(*element, 0);
}

void CFBDDrawContType::VisitExpression(CFBDElemExpression* element) {
    DrawContactTypes(*element, 0);
}

void CFBDDrawContType::VisitFunction(CFBDElemFunction* element) {
    DrawContactTypes(*element, element->GetNumberSet() != 0 ? 1 : 0);
}

void CFBDDrawContType::VisitProcedureCall(CFBDElemProcedureCall* element) {
    DrawContactTypes(*element, 0);
}

void CFBDDrawContType::VisitConstant(CFBDElemConstant* element) {
    DrawContactTypes(*element, 0);
}

void CFBDDrawContType::VisitVariableDA(CFBDElemVariableDA* element) {
    DrawContactTypes(*element, 0);
}

void CFBDDrawContType::VisitVariable(CFBDElemVariable* element) {
    DrawContactTypes(*element, 0);
}

void CFBDDrawContType::DrawContactTypes(const CFBDElement& element, size_t firstInput) {
    if (element.IsCommented())
        return;
    FbdPainter& painter = Painter();
    painter.Save();
    SelectLabelStyle(painter);
    const auto draw = [&](const CFBDContact& contact) {
        const std::string text = Environment().typeShortName ? Environment().typeShortName(contact.GetDataType()) : "";
        const FbdSize size = painter.MeasureText(text);
        const FbdRect rect = contact.GetRect();
        const int32_t left = contact.IsInput() ? rect.right + 1 : rect.left - size.width - 3;
        const int32_t right = contact.IsInput() ? left + size.width + 2 : rect.left - 1;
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
