#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace frontend {

class Node;

// The nodes a factory holds until they are attached to a parent, owned here until then. The parser adds and takes
// back one for nearly every node it makes while holding only a few at a time, so they sit in one small open-addressed
// table rather than in a hash map that allocates an entry per node.
class UnattachedNodes {
public:
    UnattachedNodes() = default;
    ~UnattachedNodes();
    UnattachedNodes(const UnattachedNodes&) = delete;
    UnattachedNodes& operator=(const UnattachedNodes&) = delete;

    // Takes over a node that is not held yet; a null node is ignored.
    void Add(std::unique_ptr<Node> node);
    // Gives a held node back to the caller; null when the node is not held.
    std::unique_ptr<Node> Remove(const Node* node);
    bool Contains(const Node* node) const;
    std::size_t Size() const { return size_; }
    // Deletes every node held.
    void Clear();

private:
    // The slot holding node, or the table's size when no slot does.
    std::size_t Find(const Node* node) const;
    // Rebuilds the table with room for twice the nodes held, dropping the marks of removed ones.
    void Grow();

    // Null for a slot never used, Removed() for one whose node was taken back.
    std::vector<Node*> slots_;
    std::size_t size_ = 0;
    // Slots that are not null: the nodes held and the marks of removed ones.
    std::size_t occupied_ = 0;
};

} // namespace frontend
