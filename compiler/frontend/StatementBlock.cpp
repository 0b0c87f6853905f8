/*
 * Gathers a unit's declarations and statements under one node. Declaration lists are checked for
 * class and merged into the block's own, while statements are replaced whole.
 */
#include "compiler/frontend/StatementBlock.h"

#include "compiler/frontend/NodeVisitor.h"

namespace frontend {

namespace {

// Splices node into list when it is of the list's class; otherwise node is deleted.
template <class List> bool SpliceInto(std::unique_ptr<List>& list, std::unique_ptr<Node> node) {
    auto* added = NodeCast<List>(node.get());
    if (!added) {
        return false;
    }
    std::unique_ptr<List> addedList(added);
    // addedList owns the same object by now, so node must let go or it would be deleted twice.
    static_cast<void>(node.release());
    // A list handed away by MoveChildrenTo is null; the added one then takes its place.
    if (!list) {
        list = std::move(addedList);
        return true;
    }
    return list->SpliceNodeList(std::move(addedList));
}

} // namespace

StatementBlock::StatementBlock()
    : constants(std::make_unique<ConstantDeclarationList>()), variables(std::make_unique<VariableDeclarationList>()),
      statements(std::make_unique<StatementList>()) {}

StatementBlock::~StatementBlock() {
    // Called here because a virtual call from the base destructor would no longer reach this
    // class's MoveChildrenTo.
    DestroyChildren();
}

Node* StatementBlock::Accept(NodeVisitor& visitor) {
    return visitor.VisitStatementBlock(this);
}

bool StatementBlock::AddConstants(std::unique_ptr<Node> node) {
    return SpliceInto(constants, std::move(node));
}

bool StatementBlock::AddVariables(std::unique_ptr<Node> node) {
    return SpliceInto(variables, std::move(node));
}

void StatementBlock::SetStatements(std::unique_ptr<Node> node) {
    statements = std::move(node);
}

// Leaves all three members null.
void StatementBlock::MoveChildrenTo(std::vector<std::unique_ptr<Node>>& children) {
    children.push_back(std::move(constants));
    children.push_back(std::move(variables));
    children.push_back(std::move(statements));
}

} // namespace frontend
