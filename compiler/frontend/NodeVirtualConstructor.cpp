/*
 * Gives a finished copy away as a plain pointer the caller must own.
 */
#include "compiler/frontend/NodeVirtualConstructor.h"

namespace frontend {

NodeVirtualConstructor::NodeVirtualConstructor() : NodeCopier(true) {}

Node* NodeVirtualConstructor::Deliver(std::unique_ptr<Node> copy) {
    return copy.release();
}

} // namespace frontend
