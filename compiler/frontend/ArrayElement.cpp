/*
 * Builds the array element node, passes it to visitors and compares types by equality.
 */
#include "compiler/frontend/ArrayElement.h"

#include "compiler/frontend/NodeVisitor.h"

namespace frontend {

ArrayElement::ArrayElement(std::unique_ptr<Node> arrayName, std::unique_ptr<Node> index)
    : arrayName(std::move(arrayName)), index(std::move(index)) {}

// The call belongs in this destructor: by the time a base destructor runs, the child pointers and
// the MoveChildrenTo override are gone.
ArrayElement::~ArrayElement() {
    DestroyChildren();
}

Node* ArrayElement::Accept(NodeVisitor& visitor) {
    return visitor.VisitArrayElement(this);
}

bool ArrayElement::IsType(int type) const {
    return type == dataType;
}

void ArrayElement::MoveChildrenTo(std::vector<std::unique_ptr<Node>>& children) {
    children.push_back(std::move(arrayName));
    children.push_back(std::move(index));
}

} // namespace frontend
