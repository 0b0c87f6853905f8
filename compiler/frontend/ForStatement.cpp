/*
 * Implements the sequence statement as a node that owns its parameter list and its body.
 */
#include "compiler/frontend/ForStatement.h"

#include "compiler/frontend/NodeVisitor.h"

namespace frontend {

ForStatement::ForStatement(std::unique_ptr<Node> parameters, std::unique_ptr<Node> body)
    : parameters(std::move(parameters)), body(std::move(body)) {}

ForStatement::~ForStatement() {
    DestroyChildren();
}

Node* ForStatement::Accept(NodeVisitor& visitor) {
    return visitor.VisitForStatement(this);
}

// Both members are null afterwards and the receiver owns the subtrees, parameters first.
void ForStatement::MoveChildrenTo(std::vector<std::unique_ptr<Node>>& children) {
    children.push_back(std::move(parameters));
    children.push_back(std::move(body));
}

} // namespace frontend
