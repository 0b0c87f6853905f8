#pragma once
// A visitor that treats every element kind alike: each element slot hands the element to VisitElement. Lines
// keep the empty default.

#include "studio/fbd_model/CFBDSchemeVisitor.h"

namespace studio {

class CFBDElement;

class FbdElementVisitor : public CFBDSchemeVisitorDefault {
public:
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

protected:
    virtual void VisitElement(CFBDElement& element) = 0;
};

} // namespace studio
