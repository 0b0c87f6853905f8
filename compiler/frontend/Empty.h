#pragma once

#include "compiler/frontend/Node.h"

namespace frontend {

// Stands for a missing initial value, a skipped result target or an empty argument.
class Empty : public Node {
public:
    Node* Accept(NodeVisitor& visitor) override;
};

} // namespace frontend
