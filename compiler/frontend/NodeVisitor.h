#pragma once

#include "compiler/frontend/Node.h"

namespace frontend {

#define FRONTEND_DECLARE_NODE_CLASS(Class) class Class;
FRONTEND_NODE_CLASSES(FRONTEND_DECLARE_NODE_CLASS)
#undef FRONTEND_DECLARE_NODE_CLASS

// Walks and rewrites the tree: each operation gets a node of its class and returns the node that takes its place
// in the parent: the node itself, a new node, or null where the pass removes the entry. A visit that returns
// another node has taken over the old one (see Adopt) and deletes or re-uses it; a visit that throws leaves the
// visited node where it was, untaken.
class NodeVisitor {
public:
    virtual ~NodeVisitor() = default;

#define FRONTEND_DECLARE_VISIT(Class) virtual Node* Visit##Class(Class* node) = 0;
    FRONTEND_NODE_CLASSES(FRONTEND_DECLARE_VISIT)
#undef FRONTEND_DECLARE_VISIT
};

// Visits the node in child and stores the node the visit returns in its place; a null child is left alone.
void AcceptChild(std::unique_ptr<Node>& child, NodeVisitor& visitor);

} // namespace frontend
