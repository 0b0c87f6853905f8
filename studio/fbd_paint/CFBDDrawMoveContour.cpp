/*
 * Draws just the outline of an element, shifted by an offset, in place of its normal picture.
 * Every Visit method goes straight to DrawContour, which takes offset_ and refused_ from the
 * visitor and draws through the painter set with SetDC. The outline is combined with the pixels
 * beneath it, so drawing it again with the same offset and state removes it.
 */
#include "studio/fbd_paint/CFBDDrawMoveContour.h"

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
#include "studio/fbd_model/FbdStyleGroups.h"

namespace studio {

void CFBDDrawMoveContour::VisitBlockOrder(CFBDElemBlockOrder* element) {
    DrawContour(*element);
}

void CFBDDrawMoveContour::VisitMessage(CFBDElemMessage* element) {
    DrawContour(*element);
}

void CFBDDrawMoveContour::VisitDataArray(CFBDElemDataArray* element) {
    DrawContour(*element);
}

void CFBDDrawMoveContour::VisitConditionalOp(CFBDElemConditionalOp* element) {
    DrawContour(*element);
}

void CFBDDrawMoveContour::VisitSequenceOp(CFBDElemSequenceOp* element) {
    DrawContour(*element);
}

void CFBDDrawMoveContour::VisitExit(CFBDElemExit* element) {
    DrawContour(*element);
}

void CFBDDrawMoveContour::VisitBreak(CFBDElemBreak* element) {
    DrawContour(*element);
}

void CFBDDrawMoveContour::VisitComment(CFBDElemComment* element) {
    DrawContour(*element);
}

void CFBDDrawMoveContour::VisitExpression(CFBDElemExpression* element) {
    DrawContour(*element);
}

void CFBDDrawMoveContour::VisitFunction(CFBDElemFunction* element) {
    DrawContour(*element);
}

void CFBDDrawMoveContour::VisitProcedureCall(CFBDElemProcedureCall* element) {
    DrawContour(*element);
}

void CFBDDrawMoveContour::VisitConstant(CFBDElemConstant* element) {
    DrawContour(*element);
}

void CFBDDrawMoveContour::VisitVariableDA(CFBDElemVariableDA* element) {
    DrawContour(*element);
}

void CFBDDrawMoveContour::VisitVariable(CFBDElemVariable* element) {
    DrawContour(*element);
}

void CFBDDrawMoveContour::DrawContour(const CFBDElement& element) {
    FbdPainter& painter = Painter();
    painter.Save();
    painter.SetPen(refused_ ? FbdDrawPen{FbdPenStyle::Solid, 2, Rgb(255, 0, 0)}
                            : FbdDrawPen{FbdPenStyle::Dot, 0, Rgb(0, 125, 0)});
    // Hollow, so that only the outline touches the picture and the inside stays as it is.
    painter.SetBrush({FbdBrushStyle::Hollow, 0});
    // Not-xor is its own inverse: a second identical pass brings the old pixels back, and on white
    // the pen shows in its own colour. Changing offset_ or refused_ between the two passes would
    // leave traces of the first outline.
    const FbdRasterOp previous = painter.SetRasterOp(FbdRasterOp::NotXorPen);
    const FbdRect rect = element.GetRect();
    // Only the drawn rectangle moves, not the element: {10, 10, 50, 30} with an offset of (5, -3)
    // is outlined at {15, 7, 55, 27}.
    painter.Rectangle({rect.left + offset_.x, rect.top + offset_.y, rect.right + offset_.x, rect.bottom + offset_.y});
    painter.SetRasterOp(previous);
    painter.Restore();
}

} // namespace studio
