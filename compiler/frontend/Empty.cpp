/*
 * Sends the placeholder node to the visitor's own handler for it.
 */
#include "compiler/frontend/Empty.h"

#include "compiler/frontend/NodeVisitor.h"

namespace frontend {

Node* Empty::Accept(NodeVisitor& visitor) {
    return visitor.VisitEmpty(this);
}

} // namespace frontend
