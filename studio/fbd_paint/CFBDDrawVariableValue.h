#pragma once
// The overlay of online values while debugging: the value of each output, the pass of each loop and the value
// of each data array, in boxes beside them. Values changed at the last refresh are red until the next one.

#include "studio/fbd_paint/CFBDDrawElementVisitor.h"

namespace studio {

class CFBDDrawVariableValue : public CFBDDrawElementVisitor {
public:
    using CFBDDrawElementVisitor::CFBDDrawElementVisitor;

    void VisitDataArray(CFBDElemDataArray* element) override;
    void VisitSequenceOp(CFBDElemSequenceOp* element) override;
    void VisitExpression(CFBDElemExpression* element) override;
    void VisitFunction(CFBDElemFunction* element) override;
    void VisitConstant(CFBDElemConstant* element) override;
    void VisitVariableDA(CFBDElemVariableDA* element) override;
    void VisitVariable(CFBDElemVariable* element) override;

    void DrawOutputValues(CFBDElement& element);
    void DrawLoopCounter(const CFBDElemSequenceOp& element);
    void DrawArrayValue(const CFBDElemDataArray& element);
};

} // namespace studio
