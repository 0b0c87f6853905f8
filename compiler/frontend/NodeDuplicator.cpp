/*
 * Hands the finished top copy to the registry and returns the pointer that Register gives.
 */
#include "compiler/frontend/NodeDuplicator.h"

namespace frontend {

NodeDuplicator::NodeDuplicator(NodeRegistry& registry) : NodeCopier(false), registry_(registry) {}

Node* NodeDuplicator::Deliver(std::unique_ptr<Node> copy) {
    return registry_.Register(std::move(copy));
}

} // namespace frontend
