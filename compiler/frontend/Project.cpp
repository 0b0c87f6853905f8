/*
 * Collects units into four owning lists, hands them to visitors as one root, and gives them up
 * together through MoveChildrenTo when the project is cleared or destroyed.
 */
#include "compiler/frontend/Project.h"

#include "compiler/frontend/NodeVisitor.h"

namespace frontend {

namespace {

void AddUnit(std::vector<std::unique_ptr<Node>>& units, std::unique_ptr<Node> unit) {
    if (unit) {
        units.push_back(std::move(unit));
    }
}

void MoveUnits(std::vector<std::unique_ptr<Node>>& units, std::vector<std::unique_ptr<Node>>& children) {
    for (auto& unit : units) {
        children.push_back(std::move(unit));
    }
    // The moved-from pointers are null but still hold their places; without this the lists would
    // keep null units after Clear.
    units.clear();
}

} // namespace

Project::~Project() {
    DestroyChildren();
}

Node* Project::Accept(NodeVisitor& visitor) {
    return visitor.VisitProject(this);
}

void Project::AddProgram(std::unique_ptr<Node> unit) {
    AddUnit(programs, std::move(unit));
}

void Project::AddProcedure(std::unique_ptr<Node> unit) {
    AddUnit(procedures, std::move(unit));
}

void Project::AddFunction(std::unique_ptr<Node> unit) {
    AddUnit(functions, std::move(unit));
}

void Project::AddAlgoblock(std::unique_ptr<Node> unit) {
    AddUnit(algoblocks, std::move(unit));
}

void Project::Clear() {
    DestroyChildren();
}

// The order of the lists here is the order in which the units are handed over: programs,
// procedures, functions, algoblocks.
void Project::MoveChildrenTo(std::vector<std::unique_ptr<Node>>& children) {
    MoveUnits(programs, children);
    MoveUnits(procedures, children);
    MoveUnits(functions, children);
    MoveUnits(algoblocks, children);
}

} // namespace frontend
