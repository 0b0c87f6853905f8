/*
 * Registers units under ids shared by all kinds and, per program, the units it reaches. AddUnit
 * comes first, since AddProgramUnit drops ids it does not find; programs must be added before
 * other kinds, because a program id is recognised by being below the number of programs. Lookups
 * answer a miss with null or no value.
 */
#include "seeker/ProjectUnitsInfo.h"

#include <algorithm>

namespace seeker {

// All three stores are emptied together: AddUnit takes the next id from units_, so ids restart at
// 0 and old ones left elsewhere would point at new units.
void ProjectUnitsInfo::Clear() {
    for (IdList& list : kinds_)
        list.clear();
    for (auto& lists : programLists_)
        lists.clear();
    units_.clear();
}

uint32_t ProjectUnitsInfo::AddUnit(UnitKind kind, std::string name, SourceLocation location) {
    const auto id = static_cast<uint32_t>(units_.size());
    units_[id] = UnitInfo{std::move(name), std::move(location), {}};
    kinds_[static_cast<std::size_t>(kind)].push_back(id);
    return id;
}

const UnitInfo* ProjectUnitsInfo::GetUnit(uint32_t unitId) const {
    const auto unit = units_.find(unitId);
    return unit == units_.end() ? nullptr : &unit->second;
}

uint32_t ProjectUnitsInfo::GetUnitCount(UnitKind kind) const {
    return static_cast<uint32_t>(KindList(kind).size());
}

std::optional<uint32_t> ProjectUnitsInfo::GetIndexedId(UnitKind kind, uint32_t index) const {
    const IdList& list = KindList(kind);
    return index < list.size() ? std::optional(list[index]) : std::nullopt;
}

void ProjectUnitsInfo::AddProgramUnit(UnitKind kind, uint32_t programId, uint32_t unitId) {
    const IdList& units = KindList(kind);
    // The linear search refuses an id of another kind. A unit passed twice is listed twice.
    if (kind == UnitKind::Program || !IsProgram(programId) ||
        std::find(units.begin(), units.end(), unitId) == units.end())
        return;
    programLists_[static_cast<std::size_t>(kind)][programId].push_back(unitId);
}

std::optional<uint32_t> ProjectUnitsInfo::GetProgramUnitCount(UnitKind kind, uint32_t programId) const {
    if (!IsProgram(programId))
        return std::nullopt;
    const auto& lists = programLists_[static_cast<std::size_t>(kind)];
    const auto list = lists.find(programId);
    return list == lists.end() ? 0 : static_cast<uint32_t>(list->second.size());
}

std::optional<uint32_t> ProjectUnitsInfo::GetProgramUnitId(UnitKind kind, uint32_t programId, uint32_t index) const {
    const auto& lists = programLists_[static_cast<std::size_t>(kind)];
    const auto list = lists.find(programId);
    if (list == lists.end() || index >= list->second.size())
        return std::nullopt;
    return list->second[index];
}

} // namespace seeker
