#pragma once
// The outlines of the elements being dragged, drawn inverting what lies beneath so that drawing them again at the
// same place takes them away: dotted green where the drop is allowed, solid red where it is refused.

#include "studio/fbd_paint/CFBDDrawElementVisitor.h"

namespace studio {

class CFBDDrawMoveContour : public CFBDDrawElementVisitor {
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

    void SetBad(bool refused) { refused_ = refused; }
    void SetOffset(int32_t dx, int32_t dy) { offset_ = {dx, dy}; }

private:
    void DrawContour(const CFBDElement& element);

    bool refused_ = false;
    FbdPoint offset_;
};

} // namespace studio
