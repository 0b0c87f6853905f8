/*
 * Expands the node class list into one null-returning visit per class; the unnamed parameter is
 * not touched, so the node classes need no full definition here.
 */
#include "compiler/frontend/NodeVisitorNullImpl.h"

namespace frontend {

#define FRONTEND_DEFINE_VISIT(Class)                                                                                   \
    Node* NodeVisitorNullImpl::Visit##Class(Class*) {                                                                  \
        return nullptr;                                                                                                \
    }
FRONTEND_NODE_CLASSES(FRONTEND_DEFINE_VISIT)
#undef FRONTEND_DEFINE_VISIT

} // namespace frontend
