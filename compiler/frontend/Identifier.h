#pragma once

#include "compiler/frontend/Node.h"

#include <string>

namespace frontend {

// A plain name as written; not an operand. Semantic analysis replaces the names used as operands.
class Identifier final : public Node {
public:
    static constexpr NodeClass ExactClass = NodeClass::Identifier;
    NodeClass Class() const override { return ExactClass; }
    explicit Identifier(std::string name);

    Node* Accept(NodeVisitor& visitor) override;

    std::string name;
};

} // namespace frontend
