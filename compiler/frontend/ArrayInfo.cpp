/*
 * Builds the array declaration node, passes it to visitors and gives up its children on request.
 */
#include "compiler/frontend/ArrayInfo.h"

#include "compiler/frontend/NodeVisitor.h"

namespace frontend {

ArrayInfo::ArrayInfo(int dataType, std::unique_ptr<Node> name, std::unique_ptr<Node> size)
    : dataType(dataType), name(std::move(name)), size(std::move(size)) {}

ArrayInfo::~ArrayInfo() {
    DestroyChildren();
}

Node* ArrayInfo::Accept(NodeVisitor& visitor) {
    return visitor.VisitArrayInfo(this);
}

// Name first, then size; both members are null afterwards.
void ArrayInfo::MoveChildrenTo(std::vector<std::unique_ptr<Node>>& children) {
    children.push_back(std::move(name));
    children.push_back(std::move(size));
}

} // namespace frontend
