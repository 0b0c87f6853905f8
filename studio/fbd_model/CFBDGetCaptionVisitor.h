#pragma once
// The text an element is found by: the name or text it shows. Kinds that show no text of their own, and lines,
// give an empty caption. One visitor serves a whole scheme; each visit replaces the caption.

#include "studio/fbd_model/CFBDSchemeVisitor.h"

#include <string>

namespace studio {

class CFBDElement;

class CFBDGetCaptionVisitor final : public CFBDSchemeVisitorDefault {
public:
    const std::string& GetCaption() const { return caption_; }

    void VisitConnection(CFBDConnection* connection) override;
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

private:
    void TakeText(const CFBDElement& element);

    std::string caption_;
};

} // namespace studio
