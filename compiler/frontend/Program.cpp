/*
 * Keeps the ownership and teardown of name and body in one base for programs and procedures, which
 * differ in the visit they dispatch to. The base destructor serves both, since neither adds
 * children.
 */
#include "compiler/frontend/Program.h"

#include "compiler/frontend/NodeVisitor.h"

namespace frontend {

ProgramUnit::ProgramUnit(std::unique_ptr<Node> name, std::unique_ptr<Node> body)
    : name(std::move(name)), body(std::move(body)) {}

ProgramUnit::~ProgramUnit() {
    DestroyChildren();
}

void ProgramUnit::MoveChildrenTo(std::vector<std::unique_ptr<Node>>& children) {
    children.push_back(std::move(name));
    children.push_back(std::move(body));
}

Node* Program::Accept(NodeVisitor& visitor) {
    return visitor.VisitProgram(this);
}

Node* Procedure::Accept(NodeVisitor& visitor) {
    return visitor.VisitProcedure(this);
}

} // namespace frontend
