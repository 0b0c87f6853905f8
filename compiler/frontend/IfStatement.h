#pragma once

#include "compiler/frontend/AbstractStatement.h"

namespace frontend {

class IfStatement final : public AbstractStatement {
public:
    static constexpr NodeClass ExactClass = NodeClass::IfStatement;
    NodeClass Class() const override { return ExactClass; }
    IfStatement(std::unique_ptr<Node> condition, std::unique_ptr<Node> thenBranch, std::unique_ptr<Node> elseBranch);
    ~IfStatement() override;

    Node* Accept(NodeVisitor& visitor) override;

    std::unique_ptr<Node> condition;
    // A StatementList; the diagram parser may put a single statement here.
    std::unique_ptr<Node> thenBranch;
    // A StatementList, empty when there is no else part.
    std::unique_ptr<Node> elseBranch;

protected:
    void MoveChildrenTo(std::vector<std::unique_ptr<Node>>& children) override;
};

} // namespace frontend
