/*
 * Declares an array access that owns its name and index nodes and keeps the element type beside
 * them.
 */
#pragma once

#include "compiler/frontend/AbstractOperand.h"
#include "compiler/frontend/DataType.h"

namespace frontend {

class ArrayElement final : public AbstractVariable {
public:
    static constexpr NodeClass ExactClass = NodeClass::ArrayElement;
    NodeClass Class() const override { return ExactClass; }
    ArrayElement(std::unique_ptr<Node> arrayName, std::unique_ptr<Node> index);
    ~ArrayElement() override;

    Node* Accept(NodeVisitor& visitor) override;
    // An exact comparison with dataType, so before analysis only -1 matches.
    bool IsType(int type) const override;

    // The element type; -1 until analysed.
    int dataType = DataType::Unanalysed;
    // An Identifier.
    std::unique_ptr<Node> arrayName;
    // An expression.
    std::unique_ptr<Node> index;

protected:
    // Leaves both pointers null, so the node must not be used for its children afterwards.
    void MoveChildrenTo(std::vector<std::unique_ptr<Node>>& children) override;
};

} // namespace frontend
