/*
 * Moves owned nodes in and out of the vector behind the tree's list classes. Ownership travels by
 * unique_ptr: a node enters through an append or a splice and leaves by being moved out or
 * deleted. Each concrete list adds an Accept that picks the visitor operation for its class.
 */
#include "compiler/frontend/NodeList.h"

#include "compiler/frontend/NodeVisitor.h"

namespace frontend {

// Done at this level because a base destructor can no longer reach the elements or this class's
// MoveChildrenTo.
NodeList::~NodeList() {
    DestroyChildren();
}

bool NodeList::AppendToNodeList(std::unique_ptr<Node> node) {
    if (!node) {
        return false;
    }
    elements.push_back(std::move(node));
    return true;
}

void NodeList::ClearNodeList() {
    DestroyChildren();
}

void NodeList::MoveChildrenTo(std::vector<std::unique_ptr<Node>>& children) {
    for (auto& element : elements) {
        children.push_back(std::move(element));
    }
    // The moves left null pointers behind; clearing drops them.
    elements.clear();
}

// other must be a different list, since the loop appends to elements while it reads: [a, b] and
// [c] give [a, b, c].
void NodeList::SpliceElements(NodeList& other) {
    for (auto& element : other.elements) {
        elements.push_back(std::move(element));
    }
    other.elements.clear();
}

bool VariableDeclarationList::SpliceNodeList(std::unique_ptr<VariableDeclarationList> other) {
    if (!other) {
        return false;
    }
    SpliceElements(*other);
    return true;
}

bool ConstantDeclarationList::SpliceNodeList(std::unique_ptr<ConstantDeclarationList> other) {
    if (!other) {
        return false;
    }
    SpliceElements(*other);
    return true;
}

Node* StatementList::Accept(NodeVisitor& visitor) {
    return visitor.VisitStatementList(this);
}

Node* VariableDeclarationList::Accept(NodeVisitor& visitor) {
    return visitor.VisitVariableDeclarationList(this);
}

Node* ConstantDeclarationList::Accept(NodeVisitor& visitor) {
    return visitor.VisitConstantDeclarationList(this);
}

Node* FunctionInputList::Accept(NodeVisitor& visitor) {
    return visitor.VisitFunctionInputList(this);
}

Node* FunctionReturnList::Accept(NodeVisitor& visitor) {
    return visitor.VisitFunctionReturnList(this);
}

Node* ForParameterList::Accept(NodeVisitor& visitor) {
    return visitor.VisitForParameterList(this);
}

Node* ForParameterValueList::Accept(NodeVisitor& visitor) {
    return visitor.VisitForParameterValueList(this);
}

} // namespace frontend
