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
    DrawContactLabels(Painter(), element, firstInput, ContactLabelPlace::Inside,
                      [this](const CFBDContact& contact) -> std::optional<std::string> {
                          const auto& typeName = Environment().typeShortName;
                          return typeName ? typeName(contact.GetDataType()) : std::string();
                      });
}

} // namespace studio
