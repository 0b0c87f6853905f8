#pragma once

#include "compiler/frontend/AbstractOperand.h"

namespace frontend {

class IntegerConstant final : public AbstractConstant {
public:
    static constexpr NodeClass ExactClass = NodeClass::IntegerConstant;
    NodeClass Class() const override { return ExactClass; }
    IntegerConstant(int32_t value, int dataType);

    Node* Accept(NodeVisitor& visitor) override;
    // A typed constant is of its type only; a typeless one of every integer type its value fits, and Logical
    // for 0 and 1.
    bool IsType(int type) const override;

    int32_t value;
    // 0 for a typeless literal.
    int dataType;
};

} // namespace frontend
