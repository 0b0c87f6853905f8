#pragma once

#include "compiler/frontend/NodeList.h"

namespace frontend {

// Body of a unit: its constant and variable declarations and its statements.
class StatementBlock final : public Node {
public:
    static constexpr NodeClass ExactClass = NodeClass::StatementBlock;
    NodeClass Class() const override { return ExactClass; }
    // The block starts with three empty lists.
    StatementBlock();
    ~StatementBlock() override;

    Node* Accept(NodeVisitor& visitor) override;

    // Splices a ConstantDeclarationList into the block's constants and returns true; any other node is deleted
    // and false returned, as for null.
    bool AddConstants(std::unique_ptr<Node> node);
    // The same with a VariableDeclarationList and the block's variables.
    bool AddVariables(std::unique_ptr<Node> node);
    // Deletes the current statements and stores node, whatever its class, in their place.
    void SetStatements(std::unique_ptr<Node> node);

    std::unique_ptr<ConstantDeclarationList> constants;
    std::unique_ptr<VariableDeclarationList> variables;
    // A StatementList.
    std::unique_ptr<Node> statements;

protected:
    void MoveChildrenTo(std::vector<std::unique_ptr<Node>>& children) override;
};

} // namespace frontend
