#pragma once

#include "compiler/frontend/AbstractOperand.h"

namespace frontend {

// A system variable by number, as ВА12; kind is one of SystemVariableKind.
class TamoVariable final : public AbstractVariable {
public:
    static constexpr NodeClass ExactClass = NodeClass::TamoVariable;
    NodeClass Class() const override { return ExactClass; }
    TamoVariable(int kind, int number);

    Node* Accept(NodeVisitor& visitor) override;
    // The kind decides the type.
    bool IsType(int type) const override;

    int kind;
    int number;
};

// A system variable whose number is held in a variable, as ПЦ[N].
class TamoIndexedVariable final : public AbstractVariable {
public:
    static constexpr NodeClass ExactClass = NodeClass::TamoIndexedVariable;
    NodeClass Class() const override { return ExactClass; }
    TamoIndexedVariable(int kind, std::unique_ptr<Node> index);
    ~TamoIndexedVariable() override;

    Node* Accept(NodeVisitor& visitor) override;
    // The kind decides the type.
    bool IsType(int type) const override;

    int kind;
    std::unique_ptr<Node> index;

protected:
    void MoveChildrenTo(std::vector<std::unique_ptr<Node>>& children) override;
};

} // namespace frontend
