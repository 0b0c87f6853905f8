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
    // Empties a slot, moving back the nodes after it that would otherwise no longer be found from their homes.
    void Vacate(std::size_t slot);
    // Doubles the table.
    void Grow();

    // Linear probing at a load of at most one half; null for a free slot. Removing a node leaves no mark behind,
    // so the table grows only with the number of nodes held at once.
    std::vector<Node*> slots_;
    std::size_t size_ = 0;
};

} // namespace frontend
