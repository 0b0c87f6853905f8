#pragma once

#include "compiler/frontend/Node.h"

namespace frontend {

// Declaration of a scalar variable.
class VariableInfo final : public Node {
public:
    static constexpr NodeClass ExactClass = NodeClass::VariableInfo;
    NodeClass Class() const override { return ExactClass; }
    VariableInfo(int dataType, std::unique_ptr<Node> name, std::unique_ptr<Node> initialValue);
    ~VariableInfo() override;

    Node* Accept(NodeVisitor& visitor) override;

    int dataType;
    // An Identifier.
    std::unique_ptr<Node> name;
    // A constant, a unary minus of a constant, or Empty when none is given.
    std::unique_ptr<Node> initialValue;

protected:
    void MoveChildrenTo(std::vector<std::unique_ptr<Node>>& children) override;
};

} // namespace frontend
