#pragma once

#include "compiler/frontend/AbstractStatement.h"

namespace frontend {

class AssignmentStatement final : public AbstractStatement {
public:
    static constexpr NodeClass ExactClass = NodeClass::AssignmentStatement;
    NodeClass Class() const override { return ExactClass; }
    AssignmentStatement(std::unique_ptr<Node> target, std::unique_ptr<Node> value);
    ~AssignmentStatement() override;

    Node* Accept(NodeVisitor& visitor) override;

    // A variable operand, or a FunctionReturnList for the results of a call.
    std::unique_ptr<Node> target;
    std::unique_ptr<Node> value;

protected:
    void MoveChildrenTo(std::vector<std::unique_ptr<Node>>& children) override;
};

} // namespace frontend
