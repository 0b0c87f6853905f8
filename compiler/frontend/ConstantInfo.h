#pragma once

#include "compiler/frontend/Node.h"

namespace frontend {

// Declaration of a named constant.
class ConstantInfo final : public Node {
public:
    static constexpr NodeClass ExactClass = NodeClass::ConstantInfo;
    NodeClass Class() const override { return ExactClass; }
    ConstantInfo(int dataType, std::unique_ptr<Node> name, std::unique_ptr<Node> value);
    ~ConstantInfo() override;

    Node* Accept(NodeVisitor& visitor) override;

    int dataType;
    // An Identifier.
    std::unique_ptr<Node> name;
    // A constant or a unary minus of a constant.
    std::unique_ptr<Node> value;

protected:
    void MoveChildrenTo(std::vector<std::unique_ptr<Node>>& children) override;
};

} // namespace frontend
