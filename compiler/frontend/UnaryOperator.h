/*
 * Declares the syntax tree node for an operator with a single operand, which it owns; analysis
 * fills in its result type.
 */
#pragma once

#include "compiler/frontend/AbstractOperand.h"

namespace frontend {

// Negation (OperatorCode::Minus) or logical not (OperatorCode::Not).
class UnaryOperator final : public AbstractOperator {
public:
    static constexpr NodeClass ExactClass = NodeClass::UnaryOperator;
    NodeClass Class() const override { return ExactClass; }
    UnaryOperator(int operatorCode, std::unique_ptr<Node> operand);
    ~UnaryOperator() override;

    Node* Accept(NodeVisitor& visitor) override;
    bool IsType(int type) const override;

    // 0 until analysed.
    int dataType = 0;
    int operatorCode;
    // Owned by this node until MoveChildrenTo moves it out, after which it is null.
    std::unique_ptr<Node> operand;

protected:
    void MoveChildrenTo(std::vector<std::unique_ptr<Node>>& children) override;
};

} // namespace frontend
