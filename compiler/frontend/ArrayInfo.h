#pragma once

#include "compiler/frontend/Node.h"

namespace frontend {

// Declaration of an array; dataType is the type of its elements.
class ArrayInfo final : public Node {
public:
    static constexpr NodeClass ExactClass = NodeClass::ArrayInfo;
    NodeClass Class() const override { return ExactClass; }
    ArrayInfo(int dataType, std::unique_ptr<Node> name, std::unique_ptr<Node> size);
    ~ArrayInfo() override;

    Node* Accept(NodeVisitor& visitor) override;

    int dataType;
    // An Identifier.
    std::unique_ptr<Node> name;
    // The number of elements: an expression.
    std::unique_ptr<Node> size;

protected:
    void MoveChildrenTo(std::vector<std::unique_ptr<Node>>& children) override;
};

} // namespace frontend
