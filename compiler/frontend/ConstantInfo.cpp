/*
 * Builds a constant's declaration from its name and value nodes and hands both over, name first,
 * when its children are collected.
 */
#include "compiler/frontend/ConstantInfo.h"

#include "compiler/frontend/NodeVisitor.h"

namespace frontend {

ConstantInfo::ConstantInfo(int dataType, std::unique_ptr<Node> name, std::unique_ptr<Node> value)
    : dataType(dataType), name(std::move(name)), value(std::move(value)) {}

ConstantInfo::~ConstantInfo() {
    // Virtual calls from this body still reach this class's MoveChildrenTo.
    DestroyChildren();
}

Node* ConstantInfo::Accept(NodeVisitor& visitor) {
    return visitor.VisitConstantInfo(this);
}

void ConstantInfo::MoveChildrenTo(std::vector<std::unique_ptr<Node>>& children) {
    children.push_back(std::move(name));
    children.push_back(std::move(value));
}

} // namespace frontend
