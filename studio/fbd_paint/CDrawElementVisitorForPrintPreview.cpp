/*
 * Paints elements for print by handing each kind to the screen painter with the selection flag
 * switched off for the length of the call. The base frame drawing looks at that flag to decide on
 * the corner handles, so clearing it is enough to lose them, while frame, contacts, breakpoint
 * mark and caption come out as on screen. Every override has the same shape: it wraps the base
 * method of its own kind in Unselected. The base methods draw through the painter given to SetDC,
 * so that call has to come before the first visit.
 */
#include "studio/fbd_paint/CDrawElementVisitorForPrintPreview.h"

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

namespace studio {

namespace {

// The element painted as if it were not selected; its selection stays as it was.
template <typename Paint> void Unselected(CFBDElement& element, Paint paint) {
    // Read before the flag is cleared, so that an element which was not selected is still
    // unselected afterwards.
    const bool selected = element.IsSelected();
    element.SetSelected(false);
    paint();
    // The element belongs to the scheme and is not a copy, so the flag has to go back before the
    // visit returns, or printing would drop the user's selection.
    element.SetSelected(selected);
}

} // namespace

void CDrawElementVisitorForPrintPreview::VisitBlockOrder(CFBDElemBlockOrder* element) {
    // The qualified name makes this a non-virtual call; a plain VisitBlockOrder(element) would
    // land in this override again and recurse without end. The same holds for the other overrides.
    Unselected(*element, [&] { CFBDDrawElementVisitor::VisitBlockOrder(element); });
}

void CDrawElementVisitorForPrintPreview::VisitMessage(CFBDElemMessage* element) {
    Unselected(*element, [&] { CFBDDrawElementVisitor::VisitMessage(element); });
}

void CDrawElementVisitorForPrintPreview::VisitDataArray(CFBDElemDataArray* element) {
    Unselected(*element, [&] { CFBDDrawElementVisitor::VisitDataArray(element); });
}

void CDrawElementVisitorForPrintPreview::VisitConditionalOp(CFBDElemConditionalOp* element) {
    Unselected(*element, [&] { CFBDDrawElementVisitor::VisitConditionalOp(element); });
}

void CDrawElementVisitorForPrintPreview::VisitSequenceOp(CFBDElemSequenceOp* element) {
    Unselected(*element, [&] { CFBDDrawElementVisitor::VisitSequenceOp(element); });
}

void CDrawElementVisitorForPrintPreview::VisitExit(CFBDElemExit* element) {
    Unselected(*element, [&] { CFBDDrawElementVisitor::VisitExit(element); });
}

void CDrawElementVisitorForPrintPreview::VisitBreak(CFBDElemBreak* element) {
    Unselected(*element, [&] { CFBDDrawElementVisitor::VisitBreak(element); });
}

void CDrawElementVisitorForPrintPreview::VisitComment(CFBDElemComment* element) {
    Unselected(*element, [&] { CFBDDrawElementVisitor::VisitComment(element); });
}

void CDrawElementVisitorForPrintPreview::VisitExpression(CFBDElemExpression* element) {
    Unselected(*element, [&] { CFBDDrawElementVisitor::VisitExpression(element); });
}

void CDrawElementVisitorForPrintPreview::VisitFunction(CFBDElemFunction* element) {
    Unselected(*element, [&] { CFBDDrawElementVisitor::VisitFunction(element); });
}

void CDrawElementVisitorForPrintPreview::VisitProcedureCall(CFBDElemProcedureCall* element) {
    Unselected(*element, [&] { CFBDDrawElementVisitor::VisitProcedureCall(element); });
}

void CDrawElementVisitorForPrintPreview::VisitConstant(CFBDElemConstant* element) {
    Unselected(*element, [&] { CFBDDrawElementVisitor::VisitConstant(element); });
}

void CDrawElementVisitorForPrintPreview::VisitVariableDA(CFBDElemVariableDA* element) {
    Unselected(*element, [&] { CFBDDrawElementVisitor::VisitVariableDA(element); });
}

void CDrawElementVisitorForPrintPreview::VisitVariable(CFBDElemVariable* element) {
    Unselected(*element, [&] { CFBDDrawElementVisitor::VisitVariable(element); });
}

} // namespace studio
