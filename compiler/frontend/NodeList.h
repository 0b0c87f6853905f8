#pragma once

#include "compiler/frontend/Node.h"

namespace frontend {

// An ordered list of owned nodes; base of every list class of the tree.
class NodeList : public Node {
public:
    ~NodeList() override;

    // Appends node at the end; false, with nothing appended, for a null node.
    bool AppendToNodeList(std::unique_ptr<Node> node);
    // Deletes every element.
    void ClearNodeList();

    std::vector<std::unique_ptr<Node>> elements;

protected:
    void MoveChildrenTo(std::vector<std::unique_ptr<Node>>& children) override;
    // Moves the elements of other to the end of this list, in order.
    void SpliceElements(NodeList& other);
};

class StatementList final : public NodeList {
public:
    static constexpr NodeClass ExactClass = NodeClass::StatementList;
    NodeClass Class() const override { return ExactClass; }
    Node* Accept(NodeVisitor& visitor) override;
};

// VariableInfo and ArrayInfo declarations; also the inputs and outputs of a function.
class VariableDeclarationList final : public NodeList {
public:
    static constexpr NodeClass ExactClass = NodeClass::VariableDeclarationList;
    NodeClass Class() const override { return ExactClass; }
    Node* Accept(NodeVisitor& visitor) override;
    // Moves every element of other to the end of this list and deletes other; false for a null list.
    bool SpliceNodeList(std::unique_ptr<VariableDeclarationList> other);
};

class ConstantDeclarationList final : public NodeList {
public:
    static constexpr NodeClass ExactClass = NodeClass::ConstantDeclarationList;
    NodeClass Class() const override { return ExactClass; }
    Node* Accept(NodeVisitor& visitor) override;
    // Moves every element of other to the end of this list and deletes other; false for a null list.
    bool SpliceNodeList(std::unique_ptr<ConstantDeclarationList> other);
};

// The arguments of a call.
class FunctionInputList final : public NodeList {
public:
    static constexpr NodeClass ExactClass = NodeClass::FunctionInputList;
    NodeClass Class() const override { return ExactClass; }
    Node* Accept(NodeVisitor& visitor) override;
};

// The targets of a multiple assignment.
class FunctionReturnList final : public NodeList {
public:
    static constexpr NodeClass ExactClass = NodeClass::FunctionReturnList;
    NodeClass Class() const override { return ExactClass; }
    Node* Accept(NodeVisitor& visitor) override;
};

class ForParameterList final : public NodeList {
public:
    static constexpr NodeClass ExactClass = NodeClass::ForParameterList;
    NodeClass Class() const override { return ExactClass; }
    Node* Accept(NodeVisitor& visitor) override;
};

class ForParameterValueList final : public NodeList {
public:
    static constexpr NodeClass ExactClass = NodeClass::ForParameterValueList;
    NodeClass Class() const override { return ExactClass; }
    Node* Accept(NodeVisitor& visitor) override;
};

} // namespace frontend
