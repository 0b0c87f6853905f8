#include "compiler/frontend/UnattachedNodes.h"

#include "compiler/frontend/Node.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace frontend {

namespace {

constexpr std::size_t SmallestTable = 16;

std::size_t Home(const Node* node, std::size_t tableSize) {
    // Fibonacci hashing of the address without its always-zero low bits, keeping the top bits the table needs.
    const auto key = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(node) >> 4);
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - std::countr_zero(tableSize)));
}

// Puts node into the first free slot from its home.
void Place(std::vector<Node*>& table, Node* node) {
    const std::size_t mask = table.size() - 1;
    std::size_t slot = Home(node, table.size());
    while (table[slot] != nullptr) {
        slot = (slot + 1) & mask;
    }
    table[slot] = node;
}

} // namespace

UnattachedNodes::~UnattachedNodes() {
    Clear();
}

void UnattachedNodes::Add(std::unique_ptr<Node> node) {
    if (!node) {
        return;
    }
    if ((size_ + 1) * 2 > slots_.size()) {
        Grow();
    }
    Place(slots_, node.release());
    ++size_;
}

std::unique_ptr<Node> UnattachedNodes::Remove(const Node* node) {
    const std::size_t slot = Find(node);
    if (slot == slots_.size()) {
        return nullptr;
    }
    std::unique_ptr<Node> removed(slots_[slot]);
    Vacate(slot);
    --size_;
    return removed;
}

bool UnattachedNodes::Contains(const Node* node) const {
    return Find(node) != slots_.size();
}

void UnattachedNodes::Clear() {
    for (Node*& slot : slots_) {
        delete slot;
        slot = nullptr;
    }
    size_ = 0;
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

// Each node of the run after the emptied slot moves back into it when its home does not lie between the two, so
// that every node stays reachable from its home without a gap; the last slot moved from is left empty.
void UnattachedNodes::Vacate(std::size_t slot) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t empty = slot;
    for (std::size_t next = (slot + 1) & mask; slots_[next] != nullptr; next = (next + 1) & mask) {
        const std::size_t home = Home(slots_[next], slots_.size());
        if (((next - home) & mask) >= ((next - empty) & mask)) {
            slots_[empty] = slots_[next];
            empty = next;
        }
    }
    slots_[empty] = nullptr;
}

void UnattachedNodes::Grow() {
    std::vector<Node*> table(std::max(SmallestTable, 2 * slots_.size()), nullptr);
    for (Node* slot : slots_) {
        if (slot != nullptr) {
            Place(table, slot);
        }
    }
    slots_.swap(table);
}

} // namespace frontend
