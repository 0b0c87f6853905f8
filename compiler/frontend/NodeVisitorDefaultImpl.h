#pragma once

#include "compiler/frontend/NodeVisitor.h"

#include <stdexcept>

namespace frontend {

// Walks the whole subtree: each visit replaces the node's children, in member order, by what their visits
// return, and returns the node itself. Leaves return themselves; an Algoblock is handled as a Function.
class NodeVisitorDefaultImpl : public NodeVisitor {
public:
    // A visit returned a node of another class for one of a StatementBlock's declaration lists, which hold only
    // their own class; the returned node has been deleted.
    class WrongListReplacement : public std::logic_error {
    public:
        WrongListReplacement();
    };

#define FRONTEND_DECLARE_VISIT(Class) Node* Visit##Class(Class* node) override;
    FRONTEND_NODE_CLASSES(FRONTEND_DECLARE_VISIT)
#undef FRONTEND_DECLARE_VISIT
};

} // namespace frontend
