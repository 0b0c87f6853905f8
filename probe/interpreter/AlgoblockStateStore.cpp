/*
 * Holds algoblock state in nested maps, one tree per selector value, filled on first access, so
 * reading an absent record, block or number also creates it. The counters sit outside those trees,
 * so a number issued under one selector is not issued again from the same counter under another
 * until ClearAll.
 */
#include "probe/interpreter/AlgoblockStateStore.h"

#include <cstring>

namespace interpreter {

// The selector keeps its value, while references obtained from Record become invalid and numbering
// restarts at 1.
void AlgoblockStateStore::ClearAll() {
    states_.clear();
    counters_.clear();
}

AlgoblockStateStore::StateRecord& AlgoblockStateStore::Record(std::uint16_t k1, std::uint16_t k2) {
    return states_[selector_].state[k1][k2];
}

// The size matters only on creation: an existing block is returned at its old size, which callers
// must compare before copying.
std::vector<std::uint8_t>& AlgoblockStateStore::Block(std::uint16_t k1, std::uint16_t k2, std::uint16_t k3,
                                                      std::uint32_t size) {
    auto& blocks = Record(k1, k2).blocks;
    auto found = blocks.find(k3);
    if (found == blocks.end()) {
        found = blocks.emplace(k3, std::vector<std::uint8_t>(size, 0)).first;
    }
    return found->second;
}

int AlgoblockStateStore::SaveBlock(std::uint16_t k1, std::uint16_t k2, std::uint16_t k3, const void* address,
                                   std::uint32_t size) {
    if (size == 0) {
        return 1;
    }
    std::vector<std::uint8_t>& block = Block(k1, k2, k3, size);
    if (block.size() != size) {
        return 0;
    }
    std::memcpy(block.data(), address, size);
    return 1;
}

int AlgoblockStateStore::LoadBlock(std::uint16_t k1, std::uint16_t k2, std::uint16_t k3, void* address,
                                   std::uint32_t size) {
    if (size == 0) {
        return 1;
    }
    // Loading a block that was never saved creates it, so the caller receives zeros and the
    // block's size is fixed from then on.
    const std::vector<std::uint8_t>& block = Block(k1, k2, k3, size);
    if (block.size() != size) {
        return 0;
    }
    std::memcpy(address, block.data(), size);
    return 1;
}

bool AlgoblockStateStore::NextUniqueNumber(std::uint16_t key, std::uint16_t& number) {
    std::int16_t& counter = counters_[key];
    // Tested before the increment so the counter cannot overflow: a new one issues 1, the last
    // number is 32767.
    if (counter == INT16_MAX) {
        return false;
    }
    ++counter;
    number = static_cast<std::uint16_t>(counter);
    return true;
}

int AlgoblockStateStore::CachedUniqueNumber(std::map<std::uint16_t, std::uint16_t>& cache, std::uint16_t key,
                                            std::uint16_t counter, std::int16_t& number) {
    auto found = cache.find(key);
    if (found == cache.end()) {
        std::uint16_t issued = 0;
        if (!NextUniqueNumber(counter, issued)) {
            return 0;
        }
        found = cache.emplace(key, issued).first;
    }
    number = static_cast<std::int16_t>(found->second);
    return 1;
}

int AlgoblockStateStore::GetUniqueNumber(std::uint16_t k1, std::uint16_t k2, std::uint16_t k3, std::uint16_t k4,
                                         std::int16_t& number) {
    // k3 also picks the counter: with k3 = 5, keys (1,1,5,9) and (1,2,5,9) get 1 and 2, and
    // repeating the first gives 1 again.
    return CachedUniqueNumber(states_[selector_].numbering[k1][k2][k3], k4, k3, number);
}

int AlgoblockStateStore::ConvertToUniqueNumber(std::uint16_t k1, std::uint16_t k2, std::int16_t& number) {
    return CachedUniqueNumber(states_[selector_].conversion[k1], k2, k1, number);
}

} // namespace interpreter
