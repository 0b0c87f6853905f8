/*
 * Expands the node class list into one do-nothing visit per class, so that a pass deriving from it
 * overrides just the visits it needs.
 */
#include "compiler/frontend/NodeVisitorEmptyImpl.h"

#include "compiler/frontend/SyntaxTree.h"

namespace frontend {

// The complete classes from SyntaxTree.h are needed here to return a Class* as a Node*.
#define FRONTEND_DEFINE_VISIT(Class)                                                                                   \
    Node* NodeVisitorEmptyImpl::Visit##Class(Class* node) {                                                            \
        return node;                                                                                                   \
    }
FRONTEND_NODE_CLASSES(FRONTEND_DEFINE_VISIT)
#undef FRONTEND_DEFINE_VISIT

} // namespace frontend
