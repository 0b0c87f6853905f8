#pragma once
// Paints the elements of a scheme for print: as on screen, but without the handles of selected elements.

#include "studio/fbd_paint/CFBDDrawElementVisitor.h"

namespace studio {

class CDrawElementVisitorForPrintPreview : public CFBDDrawElementVisitor {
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
};

} // namespace studio
