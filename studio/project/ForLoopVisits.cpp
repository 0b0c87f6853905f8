#include "studio/project/ForLoopVisits.h"

#include <algorithm>

namespace studio {

std::uint32_t CountLoopVisit(std::vector<std::int32_t>& visited, std::int32_t number, const LoopCounter& loop) {
    const auto found = std::find(visited.begin(), visited.end(), number);
    if (found == visited.end()) {
        visited.push_back(number);
        return 1;
    }
    const bool last = found + 1 == visited.end();
    visited.erase(found);
    visited.push_back(number);
    // Back from an inner loop, or in again after one: a loop that stood at 0 starts its first pass.
    if (!last && loop.counter == 0)
        return 1;
    return loop.counter < loop.passes ? loop.counter + 1 : 0;
}

} // namespace studio
