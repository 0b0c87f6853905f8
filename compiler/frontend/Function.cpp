/*
 * Implements functions and algoblocks as nodes that own their name, both declaration lists and the
 * body.
 */
#include "compiler/frontend/Function.h"

#include "compiler/frontend/NodeVisitor.h"

namespace frontend {

Function::Function(std::unique_ptr<Node> name, std::unique_ptr<Node> inputs, std::unique_ptr<Node> outputs,
                   std::unique_ptr<Node> body)
    : name(std::move(name)), inputs(std::move(inputs)), outputs(std::move(outputs)), body(std::move(body)) {}

Function::~Function() {
    DestroyChildren();
}

Node* Function::Accept(NodeVisitor& visitor) {
    return visitor.VisitFunction(this);
}

void Function::MoveChildrenTo(std::vector<std::unique_ptr<Node>>& children) {
    children.push_back(std::move(name));
    children.push_back(std::move(inputs));
    children.push_back(std::move(outputs));
    children.push_back(std::move(body));
}

// Only the visit differs from Function. Construction, child order and destruction are inherited,
// so a child added to Function::MoveChildrenTo is covered for both.
Node* Algoblock::Accept(NodeVisitor& visitor) {
    return visitor.VisitAlgoblock(this);
}

} // namespace frontend
