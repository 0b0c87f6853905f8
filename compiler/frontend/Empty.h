#pragma once

#include "compiler/frontend/Node.h"

namespace frontend {

// Stands for a missing initial value, a skipped result target or an empty argument.
class Empty : public Node {
public:
    static constexpr NodeClass ExactClass = NodeClass::Empty;
    // Final, so that a class derived from Empty (as tests do) still counts as one for IsEmpty.
    NodeClass Class() const final { return ExactClass; }
    Node* Accept(NodeVisitor& visitor) override;
};

// Whether the node is an Empty or of a class derived from it; null is not.
inline bool IsEmpty(const Node* node) {
    return node != nullptr && node->Class() == NodeClass::Empty;
}

} // namespace frontend
