/*
 * Builds the binary operator node, passes it to visitors and compares its result type by equality.
 */
#include "compiler/frontend/BinaryOperator.h"

#include "compiler/frontend/NodeVisitor.h"

namespace frontend {

BinaryOperator::BinaryOperator(int operatorCode, std::unique_ptr<Node> left, std::unique_ptr<Node> right)
    : operatorCode(operatorCode), left(std::move(left)), right(std::move(right)) {}

// Runs while left and right still exist; a base destructor would come too late for them.
BinaryOperator::~BinaryOperator() {
    DestroyChildren();
}

Node* BinaryOperator::Accept(NodeVisitor& visitor) {
    return visitor.VisitBinaryOperator(this);
}

bool BinaryOperator::IsType(int type) const {
    return type == dataType;
}

void BinaryOperator::MoveChildrenTo(std::vector<std::unique_ptr<Node>>& children) {
    children.push_back(std::move(left));
    children.push_back(std::move(right));
}

} // namespace frontend
