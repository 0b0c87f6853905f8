/*
 * Writes the execution number of an element into a small label just above its top-left corner.
 * Each visit method hands its element to DrawRunOrder, which alone decides whether a label is due,
 * so the element kinds are treated alike. The painter comes from the base class, and its state is
 * saved before the label style is chosen and restored after the label is drawn.
 */
#include "studio/fbd_paint/CFBDDrawRunOrder.h"

#include "studio/fbd_model/CFBDElemBlockOrder.h"
#include "studio/fbd_model/CFBDElemBreak.h"
#include "studio/fbd_model/CFBDElemComment.h"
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

#include <string>

namespace studio {

// The header declares an override for each kind in FbdElementKinds.def, so a kind added there
// needs a body here too, or the program will not link.
void CFBDDrawRunOrder::VisitBlockOrder(CFBDElemBlockOrder* element) {
    DrawRunOrder(*element);
}

void CFBDDrawRunOrder::VisitMessage(CFBDElemMessage* element) {
    DrawRunOrder(*element);
}

void CFBDDrawRunOrder::VisitDataArray(CFBDElemDataArray* element) {
    DrawRunOrder(*element);
}

void CFBDDrawRunOrder::VisitConditionalOp(CFBDElemConditionalOp* element) {
    DrawRunOrder(*element);
}

void CFBDDrawRunOrder::VisitSequenceOp(CFBDElemSequenceOp* element) {
    DrawRunOrder(*element);
}

void CFBDDrawRunOrder::VisitExit(CFBDElemExit* element) {
    DrawRunOrder(*element);
}

void CFBDDrawRunOrder::VisitBreak(CFBDElemBreak* element) {
    DrawRunOrder(*element);
}

void CFBDDrawRunOrder::VisitComment(CFBDElemComment* element) {
    DrawRunOrder(*element);
}

void CFBDDrawRunOrder::VisitExpression(CFBDElemExpression* element) {
    DrawRunOrder(*element);
}

void CFBDDrawRunOrder::VisitFunction(CFBDElemFunction* element) {
    DrawRunOrder(*element);
}

void CFBDDrawRunOrder::VisitProcedureCall(CFBDElemProcedureCall* element) {
    DrawRunOrder(*element);
}

void CFBDDrawRunOrder::VisitConstant(CFBDElemConstant* element) {
    DrawRunOrder(*element);
}

void CFBDDrawRunOrder::VisitVariableDA(CFBDElemVariableDA* element) {
    DrawRunOrder(*element);
}

void CFBDDrawRunOrder::VisitVariable(CFBDElemVariable* element) {
    DrawRunOrder(*element);
}

void CFBDDrawRunOrder::DrawRunOrder(const CFBDElement& element) {
    // A number of 0 means no label. Leaving before Save keeps Save and Restore paired.
    if (element.IsCommented() || element.GetRunOrder() == 0)
        return;
    FbdPainter& painter = Painter();
    painter.Save();
    SelectLabelStyle(painter);
    const std::string text = std::to_string(element.GetRunOrder());
    const FbdSize size = painter.MeasureText(text);
    const int32_t left = element.GetX();
    const int32_t top = element.GetY();
    // For an element at (100, 50) and a text of 8 by 12 the box is {100, 40, 110, 49}, ending one
    // pixel above the element, and the text goes into {101, 39, 109, 49}.
    DrawLabelBox(painter, {left, top - size.height + 2, left + size.width + 2, top - 1},
                 {left + 1, top - size.height + 1, left + size.width + 1, top - 1}, text);
    painter.Restore();
}

} // namespace studio
