/*
 * Operand node for a scalar variable: it owns its name node and answers type tests by exact code
 * equality.
 */
#include "compiler/frontend/Variable.h"

#include "compiler/frontend/NodeVisitor.h"

namespace frontend {

Variable::Variable(int dataType, std::unique_ptr<Node> name) : dataType(dataType), name(std::move(name)) {}

Variable::~Variable() {
    // In a base destructor, virtual calls would no longer reach this class's MoveChildrenTo.
    DestroyChildren();
}

Node* Variable::Accept(NodeVisitor& visitor) {
    return visitor.VisitVariable(this);
}

bool Variable::IsType(int type) const {
    return type == dataType;
}

void Variable::MoveChildrenTo(std::vector<std::unique_ptr<Node>>& children) {
    children.push_back(std::move(name));
}

} // namespace frontend
