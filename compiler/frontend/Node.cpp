#include "compiler/frontend/Node.h"

namespace frontend {

namespace {

// The list of the subtree being deleted on this thread, or null. A node taken from it is deleted while the list
// is in use, and its own destructor finds its children already moved: one list serves the whole subtree instead of
// a new one for every node that has children.
thread_local std::vector<std::unique_ptr<Node>>* destroying = nullptr;

} // namespace

void Node::MoveChildrenTo(std::vector<std::unique_ptr<Node>>&) {}

void Node::DestroyChildren() noexcept {
    if (destroying != nullptr) {
        MoveChildrenTo(*destroying);
        return;
    }
    std::vector<std::unique_ptr<Node>> pending;
    destroying = &pending;
    MoveChildrenTo(pending);
    while (!pending.empty()) {
        std::unique_ptr<Node> node = std::move(pending.back());
        pending.pop_back();
        if (node) {
            node->MoveChildrenTo(pending);
        }
    }
    destroying = nullptr;
}

} // namespace frontend
