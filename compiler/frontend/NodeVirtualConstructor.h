#pragma once

#include "compiler/frontend/NodeCopier.h"

namespace frontend {

// Clones a subtree for a pass: the copy keeps the analysed types of binary operators and array elements and
// belongs to the caller, who takes it over with Adopt.
class NodeVirtualConstructor : public NodeCopier {
public:
    NodeVirtualConstructor();

protected:
    Node* Deliver(std::unique_ptr<Node> copy) override;
};

} // namespace frontend
