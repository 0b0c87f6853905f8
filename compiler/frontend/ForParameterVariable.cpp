/*
 * Implements the loop variable as an operand that owns its name node and has one fixed type.
 */
#include "compiler/frontend/ForParameterVariable.h"

#include "compiler/frontend/DataType.h"
#include "compiler/frontend/NodeVisitor.h"

namespace frontend {

ForParameterVariable::ForParameterVariable(std::unique_ptr<Node> name) : name(std::move(name)) {}

ForParameterVariable::~ForParameterVariable() {
    DestroyChildren();
}

Node* ForParameterVariable::Accept(NodeVisitor& visitor) {
    return visitor.VisitForParameterVariable(this);
}

// The answer depends neither on the name nor on analysis; asking for Integer32 gives false even
// where the values would fit.
bool ForParameterVariable::IsType(int type) const {
    return type == DataType::Integer16;
}

void ForParameterVariable::MoveChildrenTo(std::vector<std::unique_ptr<Node>>& children) {
    children.push_back(std::move(name));
}

} // namespace frontend
