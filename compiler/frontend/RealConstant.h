#pragma once

#include "compiler/frontend/AbstractOperand.h"

namespace frontend {

class RealConstant final : public AbstractConstant {
public:
    static constexpr NodeClass ExactClass = NodeClass::RealConstant;
    NodeClass Class() const override { return ExactClass; }
    RealConstant(double value, int dataType);

    Node* Accept(NodeVisitor& visitor) override;
    // A typed constant is of its type only; a typeless one of each real type whose normal range holds its
    // magnitude, and of both when it is 0.
    bool IsType(int type) const override;

    double value;
    // 0 for a typeless literal.
    int dataType;
};

} // namespace frontend
