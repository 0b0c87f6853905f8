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
    DrawContactLabels(Painter(), element, firstInput, ContactLabelPlace::Outside,
                      [](const CFBDContact& contact) -> std::optional<std::string> {
                          if (contact.GetName().empty())
                              return std::nullopt;
                          return contact.GetName();
                      });
}

} // namespace studio
