#pragma once

#include "compiler/frontend/NodeVisitor.h"

namespace frontend {

// Every visit returns the node itself without descending.
class NodeVisitorEmptyImpl : public NodeVisitor {
public:
#define FRONTEND_DECLARE_VISIT(Class) Node* Visit##Class(Class* node) override;
    FRONTEND_NODE_CLASSES(FRONTEND_DECLARE_VISIT)
#undef FRONTEND_DECLARE_VISIT
};

} // namespace frontend
