#include "compiler/frontend/NodeVisitor.h"

namespace frontend {

void AcceptChild(std::unique_ptr<Node>& child, NodeVisitor& visitor) {
    if (!child) {
        return;
    }
    Node* result = child->Accept(visitor);
    if (result != child.get()) {
        // The visit has taken over the old node; releasing it keeps it from being deleted twice.
        static_cast<void>(child.release());
        child.reset(result);
    }
}

} // namespace frontend
