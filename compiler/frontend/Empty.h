#pragma once

#include "compiler/frontend/Node.h"

namespace frontend {

// Stands for a missing initial value, a skipped result target or an empty argument.
class Empty : public Node {
public:
    static constexpr NodeClass ExactClass = NodeClass::Empty;
    NodeClass Class() const override { return ExactClass; }
    Node* Accept(NodeVisitor& visitor) override;
};

} // namespace frontend
