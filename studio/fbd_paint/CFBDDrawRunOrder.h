#pragma once
// The overlay of the execution order: the number of each element in a box just above its top-left corner.

#include "studio/fbd_paint/CFBDDrawElementVisitor.h"

namespace studio {

class CFBDDrawRunOrder : public CFBDDrawElementVisitor {
public:
    using CFBDDrawElementVisitor::CFBDDrawElementVisitor;

    void VisitBlockOrder(CFBDElemBlockOrder* element) override;
    void VisitMessage(CFBDElemMessage* element) override;
    void VisitDataArray(CFBDElemDataArray* element) override;
    void VisitConditionalOp(CFBDElemConditionalOp* element) override;
    void VisitSequenceOp(CFBDElemSequenceOp* element) override;
    void VisitExit(CFBDElemExit* element) override;
    void VisitBreak(CFBDElemBreak* element) override;
    void VisitComment(CFBDElemComment* element) override;
    void VisitExpression(CFBDElemExpression* element) override;
    void VisitFunction(CFBDElemFunction* element) override;
    void VisitProcedureCall(CFBDElemProcedureCall* element) override;
    void VisitConstant(CFBDElemConstant* element) override;
    void VisitVariableDA(CFBDElemVariableDA* element) override;
    void VisitVariable(CFBDElemVariable* element) override;

    void DrawRunOrder(const CFBDElement& element);
};

} // namespace studio
