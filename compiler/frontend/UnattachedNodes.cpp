#include "compiler/frontend/UnattachedNodes.h"

#include "compiler/frontend/Node.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace frontend {

namespace {

constexpr std::size_t SmallestTable = 16;

// Marks a slot whose node was taken back, so that a search for a node placed after it goes on past it. Never a
// node's address: nodes are aligned.
Node* Removed() {
    return reinterpret_cast<Node*>(std::uintptr_t{1});
}

bool Holds(const Node* slot) {
    return slot != nullptr && slot != Removed();
}

std::size_t Home(const Node* node, std::size_t tableSize) {
    // Fibonacci hashing of the address without its always-zero low bits, keeping the top bits the table needs.
    const auto key = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(node) >> 4);
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - std::countr_zero(tableSize)));
}

// Puts node into the first free or removed slot from its home; true when that slot had never been used.
bool Place(std::vector<Node*>& table, Node* node) {
    const std::size_t mask = table.size() - 1;
    std::size_t slot = Home(node, table.size());
    while (Holds(table[slot])) {
        slot = (slot + 1) & mask;
    }
    const bool fresh = table[slot] == nullptr;
    table[slot] = node;
    return fresh;
}

} // namespace

UnattachedNodes::~UnattachedNodes() {
    Clear();
}

void UnattachedNodes::Add(std::unique_ptr<Node> node) {
    if (!node) {
        return;
    }
    if ((occupied_ + 1) * 2 > slots_.size()) {
        Grow();
    }
    occupied_ += Place(slots_, node.release()) ? 1 : 0;
    ++size_;
}

std::unique_ptr<Node> UnattachedNodes::Remove(const Node* node) {
    const std::size_t slot = Find(node);
    if (slot == slots_.size()) {
        return nullptr;
    }
    std::unique_ptr<Node> removed(slots_[slot]);
    slots_[slot] = Removed();
    --size_;
    return removed;
}

bool UnattachedNodes::Contains(const Node* node) const {
    return Find(node) != slots_.size();
}

void UnattachedNodes::Clear() {
    for (Node*& slot : slots_) {
        if (Holds(slot)) {
            delete slot;
        }
        slot = nullptr;
    }
    size_ = 0;
    occupied_ = 0;
}

std::size_t UnattachedNodes::Find(const Node* node) const {
    if (node == nullptr || slots_.empty()) {
        return slots_.size();
    }
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = Home(node, slots_.size());; slot = (slot + 1) & mask) {
        if (slots_[slot] == node) {
            return slot;
        }
        if (slots_[slot] == nullptr) {
            return slots_.size();
        }
    }
}

void UnattachedNodes::Grow() {
    std::vector<Node*> table(std::max(SmallestTable, std::bit_ceil((size_ + 1) * 4)), nullptr);
    for (Node* slot : slots_) {
        if (Holds(slot)) {
            Place(table, slot);
        }
    }
    slots_.swap(table);
    occupied_ = size_;
}

} // namespace frontend
