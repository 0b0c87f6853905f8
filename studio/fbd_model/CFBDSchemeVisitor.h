#pragma once
// The operations that differ by kind of scheme object are visitors: each object calls the slot of its kind.
// Concrete visitors derive from the default visitor and override only the slots they need.

namespace studio {

class CFBDConnection;
class CFBDElemBlockOrder;
class CFBDElemMessage;
class CFBDElemDataArray;
class CFBDElemConditionalOp;
class CFBDElemSequenceOp;
class CFBDElemExit;
class CFBDElemBreak;
class CFBDElemComment;
class CFBDElemExpression;
class CFBDElemFunction;
class CFBDElemProcedureCall;
class CFBDElemConstant;
class CFBDElemVariableDA;
class CFBDElemVariable;

class CFBDSchemeVisitor {
public:
    virtual ~CFBDSchemeVisitor() = default;

    virtual void VisitConnection(CFBDConnection* connection) = 0;
    virtual void VisitBlockOrder(CFBDElemBlockOrder* element) = 0;
    virtual void VisitMessage(CFBDElemMessage* element) = 0;
    virtual void VisitDataArray(CFBDElemDataArray* element) = 0;
    virtual void VisitConditionalOp(CFBDElemConditionalOp* element) = 0;
    virtual void VisitSequenceOp(CFBDElemSequenceOp* element) = 0;
    virtual void VisitExit(CFBDElemExit* element) = 0;
    virtual void VisitBreak(CFBDElemBreak* element) = 0;
    virtual void VisitComment(CFBDElemComment* element) = 0;
    virtual void VisitExpression(CFBDElemExpression* element) = 0;
    virtual void VisitFunction(CFBDElemFunction* element) = 0;
    virtual void VisitProcedureCall(CFBDElemProcedureCall* element) = 0;
    virtual void VisitConstant(CFBDElemConstant* element) = 0;
    virtual void VisitVariableDA(CFBDElemVariableDA* element) = 0;
    virtual void VisitVariable(CFBDElemVariable* element) = 0;
};

class CFBDSchemeVisitorDefault : public CFBDSchemeVisitor {
public:
    void VisitConnection(CFBDConnection*) override {}
    void VisitBlockOrder(CFBDElemBlockOrder*) override {}
    void VisitMessage(CFBDElemMessage*) override {}
    void VisitDataArray(CFBDElemDataArray*) override {}
    void VisitConditionalOp(CFBDElemConditionalOp*) override {}
    void VisitSequenceOp(CFBDElemSequenceOp*) override {}
    void VisitExit(CFBDElemExit*) override {}
    void VisitBreak(CFBDElemBreak*) override {}
    void VisitComment(CFBDElemComment*) override {}
    void VisitExpression(CFBDElemExpression*) override {}
    void VisitFunction(CFBDElemFunction*) override {}
    void VisitProcedureCall(CFBDElemProcedureCall*) override {}
    void VisitConstant(CFBDElemConstant*) override {}
    void VisitVariableDA(CFBDElemVariableDA*) override {}
    void VisitVariable(CFBDElemVariable*) override {}
};

} // namespace studio
