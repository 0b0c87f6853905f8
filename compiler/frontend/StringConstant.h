#pragma once

#include "compiler/frontend/AbstractOperand.h"

#include <string>

namespace frontend {

// A string literal, without its quotes; always of type String.
class StringConstant final : public AbstractConstant {
public:
    static constexpr NodeClass ExactClass = NodeClass::StringConstant;
    NodeClass Class() const override { return ExactClass; }
    explicit StringConstant(std::string value);

    Node* Accept(NodeVisitor& visitor) override;
    bool IsType(int type) const override;

    std::string value;
};

} // namespace frontend
