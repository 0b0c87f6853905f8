#pragma once

#include "compiler/frontend/AbstractOperand.h"

namespace frontend {

// A declared scalar variable used as an operand.
class Variable : public AbstractVariable {
public:
    static constexpr NodeClass ExactClass = NodeClass::Variable;
    NodeClass Class() const override { return ExactClass; }
    Variable(int dataType, std::unique_ptr<Node> name);
    ~Variable() override;

    Node* Accept(NodeVisitor& visitor) override;
    bool IsType(int type) const override;

    int dataType;
    // An Identifier.
    std::unique_ptr<Node> name;

protected:
    void MoveChildrenTo(std::vector<std::unique_ptr<Node>>& children) override;
};

} // namespace frontend
