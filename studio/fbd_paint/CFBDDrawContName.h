#pragma once
// The overlay of contact names: the name of each named contact in a box outside the element beside it.

#include "studio/fbd_paint/CFBDDrawElementVisitor.h"

namespace studio {

class CFBDDrawContName : public CFBDDrawElementVisitor {
public:
    using CFBDDrawElementVisitor::CFBDDrawElementVisitor;

    void VisitDataArray(CFBDElemDataArray* element) override;
    void VisitConditionalOp(CFBDElemConditionalOp* element) override;
    void VisitSequenceOp(CFBDElemSequenceOp* element) override;
    void VisitExit(CFBDElemExit* element) override;
    void VisitBreak(CFBDElemBreak* element) override;
    void VisitExpression(CFBDElemExpression* element) override;
    void VisitFunction(CFBDElemFunction* element) override;
    void VisitProcedureCall(CFBDElemProcedureCall* element) override;
    void VisitConstant(CFBDElemConstant* element) override;
    void VisitVariableDA(CFBDElemVariableDA* element) override;
    void VisitVariable(CFBDElemVariable* element) override;

    // Inputs from the first index on, then every output.
    void DrawContactNames(const CFBDElement& element, size_t firstInput);
};

} // namespace studio
