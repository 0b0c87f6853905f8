/*
 * Finds the list position of a server group code and holds the one registry, created on first use.
 */
#include "studio/debugging/VariableRegistry.h"

#include <algorithm>

namespace debugging {

namespace {

std::optional<std::size_t> PositionOf(const std::array<std::uint32_t, DbGroupCount>& codes, std::uint32_t code) {
    const auto found = std::find(codes.begin(), codes.end(), code);
    if (found == codes.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - codes.begin());
}

} // namespace

std::optional<std::size_t> GroupPosition(std::uint32_t groupCode) {
    // Short codes are widened first: 9 becomes 0x20009, position 4, while 5 becomes 0x20005 and
    // gives none.
    return PositionOf(ServerGroupCodes, groupCode < 0x10000 ? groupCode | 0x20000 : groupCode);
}

CVariableList& VariableRegistry() {
    static CVariableList registry;
    return registry;
}

} // namespace debugging
