/*
 * Implements a statement node that owns its timer operand: a visitor gets its own callback, and
 * MoveChildrenTo gives the operand away, leaving the member null.
 */
#include "compiler/frontend/TimerStatement.h"

#include "compiler/frontend/NodeVisitor.h"

namespace frontend {

TimerStatement::TimerStatement(int switchCode, std::unique_ptr<Node> timer)
    : switchCode(switchCode), timer(std::move(timer)) {}

TimerStatement::~TimerStatement() {
    DestroyChildren();
}

Node* TimerStatement::Accept(NodeVisitor& visitor) {
    return visitor.VisitTimerStatement(this);
}

void TimerStatement::MoveChildrenTo(std::vector<std::unique_ptr<Node>>& children) {
    children.push_back(std::move(timer));
}

} // namespace frontend
