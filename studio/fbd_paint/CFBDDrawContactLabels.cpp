/*
 * Sends each labelled element kind to the DrawLabels of the derived overlay, along with the index
 * of the first input to label. These overrides replace the element painter's methods without
 * calling them, so no frame or caption is painted for the kinds handled here. Only functions can
 * start at an index other than 0.
 */
#include "studio/fbd_paint/CFBDDrawContactLabels.h"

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

namespace studio {

void CFBDDrawContactLabels::VisitDataArray(CFBDElemDataArray* element) {
    DrawLabels(*element, 0);
}

void CFBDDrawContactLabels::VisitConditionalOp(CFBDElemConditionalOp* element) {
    DrawLabels(*element, 0);
}

void CFBDDrawContactLabels::VisitSequenceOp(CFBDElemSequenceOp* element) {
    DrawLabels(*element, 0);
}

void CFBDDrawContactLabels::VisitExit(CFBDElemExit* element) {
    DrawLabels(*element, 0);
}

void CFBDDrawContactLabels::VisitBreak(CFBDElemBreak* element) {
    DrawLabels(*element, 0);
}

void CFBDDrawContactLabels::VisitExpression(CFBDElemExpression* element) {
    DrawLabels(*element, 0);
}

void CFBDDrawContactLabels::VisitFunction(CFBDElemFunction* element) {
    // With a non-zero number set, input 0 carries the number and gets no label, so a function with
    // inputs 0, 1 and 2 has labels at 1 and 2 only; with a zero number set all three are labelled.
    DrawLabels(*element, element->GetNumberSet() != 0 ? 1 : 0);
}

void CFBDDrawContactLabels::VisitProcedureCall(CFBDElemProcedureCall* element) {
    DrawLabels(*element, 0);
}

void CFBDDrawContactLabels::VisitConstant(CFBDElemConstant* element) {
    DrawLabels(*element, 0);
}

void CFBDDrawContactLabels::VisitVariableDA(CFBDElemVariableDA* element) {
    DrawLabels(*element, 0);
}

void CFBDDrawContactLabels::VisitVariable(CFBDElemVariable* element) {
    DrawLabels(*element, 0);
}

} // namespace studio
