#include "studio/fbd_model/FbdElementVisitor.h"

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

void FbdElementVisitor::VisitBlockOrder(CFBDElemBlockOrder* element) {
    VisitElement(*element);
}

void FbdElementVisitor::VisitMessage(CFBDElemMessage* element) {
    VisitElement(*element);
}

void FbdElementVisitor::VisitDataArray(CFBDElemDataArray* element) {
    VisitElement(*element);
}

void FbdElementVisitor::VisitConditionalOp(CFBDElemConditionalOp* element) {
    VisitElement(*element);
}

void FbdElementVisitor::VisitSequenceOp(CFBDElemSequenceOp* element) {
    VisitElement(*element);
}

void FbdElementVisitor::VisitExit(CFBDElemExit* element) {
    VisitElement(*element);
}

void FbdElementVisitor::VisitBreak(CFBDElemBreak* element) {
    VisitElement(*element);
}

void FbdElementVisitor::VisitComment(CFBDElemComment* element) {
    VisitElement(*element);
}

void FbdElementVisitor::VisitExpression(CFBDElemExpression* element) {
    VisitElement(*element);
}

void FbdElementVisitor::VisitFunction(CFBDElemFunction* element) {
    VisitElement(*element);
}

void FbdElementVisitor::VisitProcedureCall(CFBDElemProcedureCall* element) {
    VisitElement(*element);
}

void FbdElementVisitor::VisitConstant(CFBDElemConstant* element) {
    VisitElement(*element);
}

void FbdElementVisitor::VisitVariableDA(CFBDElemVariableDA* element) {
    VisitElement(*element);
}

void FbdElementVisitor::VisitVariable(CFBDElemVariable* element) {
    VisitElement(*element);
}

} // namespace studio
