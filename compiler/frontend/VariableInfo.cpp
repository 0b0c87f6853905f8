/*
 * Node for a scalar's declaration, owning the name and the initial value.
 */
#include "compiler/frontend/VariableInfo.h"

#include "compiler/frontend/NodeVisitor.h"

namespace frontend {

VariableInfo::VariableInfo(int dataType, std::unique_ptr<Node> name, std::unique_ptr<Node> initialValue)
    : dataType(dataType), name(std::move(name)), initialValue(std::move(initialValue)) {}

VariableInfo::~VariableInfo() {
    // Has to run in this destructor: once a base destructor runs, virtual calls no longer reach
    // this MoveChildrenTo.
    DestroyChildren();
}

Node* VariableInfo::Accept(NodeVisitor& visitor) {
    return visitor.VisitVariableInfo(this);
}

void VariableInfo::MoveChildrenTo(std::vector<std::unique_ptr<Node>>& children) {
    // Leaves both members null; a null child is pushed as well.
    children.push_back(std::move(name));
    children.push_back(std::move(initialValue));
}

} // namespace frontend
