/*
 * Implements the conditional statement as a node that owns its condition and both branches.
 */
#include "compiler/frontend/IfStatement.h"

#include "compiler/frontend/NodeVisitor.h"

namespace frontend {

IfStatement::IfStatement(std::unique_ptr<Node> condition, std::unique_ptr<Node> thenBranch,
                         std::unique_ptr<Node> elseBranch)
    : condition(std::move(condition)), thenBranch(std::move(thenBranch)), elseBranch(std::move(elseBranch)) {}

IfStatement::~IfStatement() {
    DestroyChildren();
}

Node* IfStatement::Accept(NodeVisitor& visitor) {
    return visitor.VisitIfStatement(this);
}

// Three entries are pushed whatever the branches hold, so condition, then and else can be told by
// position; the members are null afterwards.
void IfStatement::MoveChildrenTo(std::vector<std::unique_ptr<Node>>& children) {
    children.push_back(std::move(condition));
    children.push_back(std::move(thenBranch));
    children.push_back(std::move(elseBranch));
}

} // namespace frontend
