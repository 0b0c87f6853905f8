#pragma once

#include "compiler/frontend/NodeCopier.h"
#include "compiler/frontend/NodeRegistry.h"

namespace frontend {

// Copies a subtree for the parse in progress: the copy loses the analysed types of its operators and array
// elements, and its top node is handed to the registry (the parse's NodeFactory) until the caller attaches it.
class NodeDuplicator : public NodeCopier {
public:
    explicit NodeDuplicator(NodeRegistry& registry);

protected:
    Node* Deliver(std::unique_ptr<Node> copy) override;

private:
    NodeRegistry& registry_;
};

} // namespace frontend
