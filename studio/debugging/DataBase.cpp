/*
 * Gives a variable picker its index list and maps a group code to the server's five field ids.
 */
#include "studio/debugging/DataBase.h"

#include "studio/debugging/TempVarList.h"
#include "studio/debugging/VariableRegistry.h"

namespace debugging {

unsigned DataBase::GetIndexList(std::vector<int>& out) const {
    return AppendIndexes(GetCount(), out);
}

std::optional<FieldIdSet> ServerFieldIds(std::uint32_t groupCode) {
    // The rows must stand in the order of GroupPosition, which supplies the index.
    static constexpr std::array<FieldIdSet, DbGroupCount> Ids = {{
        {0, 5, 6, 7, 67},
        {0, 5, 6, 7, 125},
        {0, 5, 6, 7, 47},
        {0, 6, 7, 8, 48},
        {0, 3, 4, 5, 37},
    }};
    // GroupPosition also takes short group numbers, so those are refused beforehand.
    if (groupCode < 0x10000) {
        return std::nullopt;
    }
    const auto position = GroupPosition(groupCode);
    if (!position) {
        return std::nullopt;
    }
    return Ids[*position];
}

} // namespace debugging
