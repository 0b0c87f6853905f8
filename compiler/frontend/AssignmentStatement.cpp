/*
 * Builds the assignment node, which takes ownership of both sides, and passes it to visitors.
 */
#include "compiler/frontend/AssignmentStatement.h"

#include "compiler/frontend/NodeVisitor.h"

namespace frontend {

AssignmentStatement::AssignmentStatement(std::unique_ptr<Node> target, std::unique_ptr<Node> value)
    : target(std::move(target)), value(std::move(value)) {}

AssignmentStatement::~AssignmentStatement() {
    DestroyChildren();
}

Node* AssignmentStatement::Accept(NodeVisitor& visitor) {
    return visitor.VisitAssignmentStatement(this);
}

// Target goes before value, and both members are null afterwards. A new child member has to be
// added here too.
void AssignmentStatement::MoveChildrenTo(std::vector<std::unique_ptr<Node>>& children) {
    children.push_back(std::move(target));
    children.push_back(std::move(value));
}

} // namespace frontend
