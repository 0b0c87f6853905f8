#pragma once
// The state of algoblock instances, kept outside the programs: single values saved and restored by the
// built-in functions, blocks of data words saved and loaded by the block instructions, and the unique
// instance numbers. Each value of the state selector has its own state; the number counters are shared.

#include <cstdint>
#include <map>
#include <vector>

namespace interpreter {

class AlgoblockStateStore {
public:
    struct StateRecord {
        std::map<std::uint16_t, std::uint8_t> booleans;
        std::map<std::uint16_t, std::int16_t> int8s;
        std::map<std::uint16_t, std::int16_t> int16s;
        std::map<std::uint16_t, std::int32_t> int32s;
        std::map<std::uint16_t, float> real32s;
        std::map<std::uint16_t, double> real64s;
        std::map<std::uint16_t, std::vector<std::uint8_t>> blocks;
    };

    void SetStateSelector(std::int32_t value) { selector_ = value; }
    std::int32_t GetStateSelector() const { return selector_; }
    void ClearAll();

    // The record for (k1, k2) under the current selector, created when absent.
    StateRecord& Record(std::uint16_t k1, std::uint16_t k2);

    // 1 on success, 0 when the stored block has another size (nothing is copied then).
    int SaveBlock(std::uint16_t k1, std::uint16_t k2, std::uint16_t k3, const void* address, std::uint32_t size);
    int LoadBlock(std::uint16_t k1, std::uint16_t k2, std::uint16_t k3, void* address, std::uint32_t size);

    // 1 and the number on success, 0 when the counter of the key is exhausted.
    int GetUniqueNumber(std::uint16_t k1, std::uint16_t k2, std::uint16_t k3, std::uint16_t k4, std::int16_t& number);
    int ConvertToUniqueNumber(std::uint16_t k1, std::uint16_t k2, std::int16_t& number);

private:
    struct SelectorState {
        std::map<std::uint16_t, std::map<std::uint16_t, StateRecord>> state;
        std::map<std::uint16_t, std::map<std::uint16_t, std::uint16_t>> conversion;
        std::map<std::uint16_t,
                 std::map<std::uint16_t, std::map<std::uint16_t, std::map<std::uint16_t, std::uint16_t>>>>
            numbering;
    };
    bool NextUniqueNumber(std::uint16_t key, std::uint16_t& number);
    // The number the cache holds for the key, or the next of the counter, entered into the cache.
    int CachedUniqueNumber(std::map<std::uint16_t, std::uint16_t>& cache, std::uint16_t key, std::uint16_t counter,
                           std::int16_t& number);
    std::vector<std::uint8_t>& Block(std::uint16_t k1, std::uint16_t k2, std::uint16_t k3, std::uint32_t size);

    std::int32_t selector_ = 0;
    std::map<std::int32_t, SelectorState> states_;
    std::map<std::uint16_t, std::int16_t> counters_;
};

} // namespace interpreter
