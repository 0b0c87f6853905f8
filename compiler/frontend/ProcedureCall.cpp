/*
 * Hands the one owned child to the common node teardown and routes visitors to VisitProcedureCall.
 */
#include "compiler/frontend/ProcedureCall.h"

#include "compiler/frontend/NodeVisitor.h"

namespace frontend {

ProcedureCall::ProcedureCall(std::unique_ptr<Node> callee) : callee(std::move(callee)) {}

// A base destructor could no longer reach this class's MoveChildrenTo.
ProcedureCall::~ProcedureCall() {
    DestroyChildren();
}

Node* ProcedureCall::Accept(NodeVisitor& visitor) {
    return visitor.VisitProcedureCall(this);
}

void ProcedureCall::MoveChildrenTo(std::vector<std::unique_ptr<Node>>& children) {
    children.push_back(std::move(callee));
}

} // namespace frontend
