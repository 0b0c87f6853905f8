#pragma once

#include "compiler/frontend/Node.h"

namespace frontend {

// Keeps the nodes that have no parent yet, so that nothing is lost when the tree they were made for is abandoned.
// The NodeFactory of a parse is one; NodeDuplicator hands it its copies.
class NodeRegistry {
public:
    virtual ~NodeRegistry() = default;

    // Takes node over until it is attached to a parent, and returns it.
    virtual Node* Register(std::unique_ptr<Node> node) = 0;
};

} // namespace frontend
