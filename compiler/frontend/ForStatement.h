#pragma once

#include "compiler/frontend/AbstractStatement.h"

namespace frontend {

// The sequence statement: runs its body for every combination of its parameters' values.
class ForStatement final : public AbstractStatement {
public:
    static constexpr NodeClass ExactClass = NodeClass::ForStatement;
    NodeClass Class() const override { return ExactClass; }
    ForStatement(std::unique_ptr<Node> parameters, std::unique_ptr<Node> body);
    ~ForStatement() override;

    Node* Accept(NodeVisitor& visitor) override;

    // A ForParameterList.
    std::unique_ptr<Node> parameters;
    // A StatementList.
    std::unique_ptr<Node> body;

protected:
    void MoveChildrenTo(std::vector<std::unique_ptr<Node>>& children) override;
};

} // namespace frontend
