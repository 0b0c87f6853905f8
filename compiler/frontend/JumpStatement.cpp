/*
 * Routes each of the two jump statements to its own visitor method.
 */
#include "compiler/frontend/JumpStatement.h"

#include "compiler/frontend/NodeVisitor.h"

namespace frontend {

Node* ReturnStatement::Accept(NodeVisitor& visitor) {
    return visitor.VisitReturnStatement(this);
}

Node* BreakStatement::Accept(NodeVisitor& visitor) {
    return visitor.VisitBreakStatement(this);
}

} // namespace frontend
