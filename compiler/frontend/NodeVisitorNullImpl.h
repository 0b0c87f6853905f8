#pragma once

#include "compiler/frontend/NodeVisitor.h"

namespace frontend {

// Every visit returns null without descending: the base of tools that look at the class of one node and answer
// through their own state. Their callers keep the node and drop the result.
class NodeVisitorNullImpl : public NodeVisitor {
public:
#define FRONTEND_DECLARE_VISIT(Class) Node* Visit##Class(Class* node) override;
    FRONTEND_NODE_CLASSES(FRONTEND_DECLARE_VISIT)
#undef FRONTEND_DECLARE_VISIT
};

} // namespace frontend
