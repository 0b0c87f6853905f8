#pragma once
// What a diagram view keeps between type-change checks: whether its next activation checks, and the lines of a
// check the engineer cancelled, asked about again at the next one. Lines are kept by id, so a line deleted or
// undone meanwhile is simply not found.

#include <cstdint>
#include <set>

namespace studio {

struct FbdTypeCheckState {
    bool checkTypes = true;
    std::set<std::int32_t> pendingConnections;
};

} // namespace studio
