#pragma once

#include "compiler/frontend/AbstractOperand.h"

namespace frontend {

// An attribute of a system variable, read or written by its number.
class TamoVariableAttribute final : public AbstractVariable {
public:
    static constexpr NodeClass ExactClass = NodeClass::TamoVariableAttribute;
    NodeClass Class() const override { return ExactClass; }
    TamoVariableAttribute(std::unique_ptr<Node> variable, int attributeNumber);
    ~TamoVariableAttribute() override;

    Node* Accept(NodeVisitor& visitor) override;
    // By the attribute's VARTYPE: VT_BOOL is Logical, VT_BSTR String, VT_I2 Integer16, VT_UI1 UnsignedByte,
    // VT_I4 LongWord, VT_R4 Real32; any other pair is false.
    bool IsType(int type) const override;

    // A TamoVariable or TamoIndexedVariable.
    std::unique_ptr<Node> variable;
    int attributeNumber;
    // The VARTYPE of the attribute's value; 0 until analysed.
    int attributeValueType = 0;

protected:
    void MoveChildrenTo(std::vector<std::unique_ptr<Node>>& children) override;
};

} // namespace frontend
