#pragma once

#include "compiler/frontend/AbstractOperand.h"

namespace frontend {

// The loop variable of a sequence statement inside expressions; always of type Integer16.
class ForParameterVariable final : public AbstractOperand {
public:
    static constexpr NodeClass ExactClass = NodeClass::ForParameterVariable;
    NodeClass Class() const override { return ExactClass; }
    explicit ForParameterVariable(std::unique_ptr<Node> name);
    ~ForParameterVariable() override;

    Node* Accept(NodeVisitor& visitor) override;
    bool IsType(int type) const override;

    // An Identifier.
    std::unique_ptr<Node> name;

protected:
    void MoveChildrenTo(std::vector<std::unique_ptr<Node>>& children) override;
};

} // namespace frontend
