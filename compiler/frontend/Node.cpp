#include "compiler/frontend/Node.h"

namespace frontend {

void Node::MoveChildrenTo(std::vector<std::unique_ptr<Node>>&) {}

void Node::DestroyChildren() noexcept {
    std::vector<std::unique_ptr<Node>> pending;
    MoveChildrenTo(pending);
    while (!pending.empty()) {
        std::unique_ptr<Node> node = std::move(pending.back());
        pending.pop_back();
        if (node) {
            node->MoveChildrenTo(pending);
        }
    }
}

} // namespace frontend
