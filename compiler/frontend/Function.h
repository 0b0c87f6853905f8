#pragma once

#include "compiler/frontend/Node.h"

#include <string>

namespace frontend {

class Function : public Node {
public:
    static constexpr NodeClass ExactClass = NodeClass::Function;
    NodeClass Class() const override { return ExactClass; }
    Function(std::unique_ptr<Node> name, std::unique_ptr<Node> inputs, std::unique_ptr<Node> outputs,
             std::unique_ptr<Node> body);
    ~Function() override;

    Function* AsFunction() final { return this; }
    const Function* AsFunction() const final { return this; }

    Node* Accept(NodeVisitor& visitor) override;

    // Path of the source the unit was read from; empty for generated text.
    std::string sourceName;
    // An Identifier.
    std::unique_ptr<Node> name;
    // VariableDeclarationList of the inputs and of the outputs.
    std::unique_ptr<Node> inputs;
    std::unique_ptr<Node> outputs;
    // A StatementBlock.
    std::unique_ptr<Node> body;

protected:
    void MoveChildrenTo(std::vector<std::unique_ptr<Node>>& children) override;
};

// The node as a function or algoblock; null when it is none or is null itself.
inline Function* FunctionCast(Node* node) {
    return node != nullptr ? node->AsFunction() : nullptr;
}
inline const Function* FunctionCast(const Node* node) {
    return node != nullptr ? node->AsFunction() : nullptr;
}

// A function whose state is kept between calls.
class Algoblock final : public Function {
public:
    static constexpr NodeClass ExactClass = NodeClass::Algoblock;
    NodeClass Class() const override { return ExactClass; }
    using Function::Function;
    Node* Accept(NodeVisitor& visitor) override;
};

} // namespace frontend
