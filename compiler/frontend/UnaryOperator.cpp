/*
 * Implements the one-operand operator node: visitor dispatch, type test and release of its
 * operand.
 */
#include "compiler/frontend/UnaryOperator.h"

#include "compiler/frontend/NodeVisitor.h"

namespace frontend {

UnaryOperator::UnaryOperator(int operatorCode, std::unique_ptr<Node> operand)
    : operatorCode(operatorCode), operand(std::move(operand)) {}

UnaryOperator::~UnaryOperator() {
    DestroyChildren();
}

Node* UnaryOperator::Accept(NodeVisitor& visitor) {
    return visitor.VisitUnaryOperator(this);
}

// An exact match without conversions: before analysis dataType is 0, so only type 0 matches.
bool UnaryOperator::IsType(int type) const {
    return type == dataType;
}

void UnaryOperator::MoveChildrenTo(std::vector<std::unique_ptr<Node>>& children) {
    children.push_back(std::move(operand));
}

} // namespace frontend
