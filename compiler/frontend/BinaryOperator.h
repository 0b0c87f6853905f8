/*
 * Declares an operator node that owns its two operands and keeps an operator code and a result
 * type.
 */
#pragma once

#include "compiler/frontend/AbstractOperand.h"

namespace frontend {

class BinaryOperator final : public AbstractOperator {
public:
    static constexpr NodeClass ExactClass = NodeClass::BinaryOperator;
    NodeClass Class() const override { return ExactClass; }
    BinaryOperator(int operatorCode, std::unique_ptr<Node> left, std::unique_ptr<Node> right);
    ~BinaryOperator() override;

    Node* Accept(NodeVisitor& visitor) override;
    // True only for exactly dataType; no conversion between types is considered, and before
    // analysis only 0 matches.
    bool IsType(int type) const override;

    // 0 until analysed.
    int dataType = 0;
    int operatorCode;
    std::unique_ptr<Node> left;
    std::unique_ptr<Node> right;

protected:
    void MoveChildrenTo(std::vector<std::unique_ptr<Node>>& children) override;
};

} // namespace frontend
