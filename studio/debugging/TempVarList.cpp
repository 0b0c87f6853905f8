/*
 * Keeps the numbers 1 to LastNumber in a list, with i + 1 at position i, and appends index lists
 * for the pickers.
 */
#include "studio/debugging/TempVarList.h"

#include <numeric>

namespace debugging {

void TempVarList::Fill() {
    numbers_.resize(LastNumber);
    std::iota(numbers_.begin(), numbers_.end(), 1);
}

std::int32_t TempVarList::GetNumber(std::int32_t i) const {
    return i >= 0 && i < GetCount() ? numbers_[static_cast<std::size_t>(i)] : 0;
}

unsigned TempVarList::GetIndexList(std::vector<int>& out) const {
    return AppendIndexes(GetCount(), out);
}

unsigned AppendIndexes(std::int32_t count, std::vector<int>& out) {
    // Earlier entries stay: with two in out and a count of 3, positions 2 to 4 receive 0, 1, 2.
    const std::size_t first = out.size();
    out.resize(first + static_cast<std::size_t>(std::max(count, 0)));
    std::iota(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(), 0);
    return static_cast<unsigned>(std::max(count, 0));
}

} // namespace debugging
