#pragma once
// Lists, for every program of the store, the procedures, functions and algoblocks it reaches through calls,
// directly or through the units it calls, by the called names. A name borne by several units reaches all of them.

#include "platform/win/AnsiCompare.h"
#include "seeker/ProjectUnitsInfo.h"

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>

namespace seeker {

class ProgramUnitsLinker {
public:
    explicit ProgramUnitsLinker(ProjectUnitsInfo& store) : store_(store) {}

    void Link();

private:
    using IdSet = std::set<uint32_t>;
    using ByName = std::map<std::string, IdSet, win::AnsiLessNoCase>;
    // Procedures, functions and algoblocks, in that order.
    using Reached = std::array<IdSet, 3>;

    void CollectReachable(uint32_t unitId, Reached& reached) const;
    template <class Call> void Follow(uint32_t unitId, std::size_t role, Reached& reached) const;

    ProjectUnitsInfo& store_;
    std::array<ByName, 3> byName_;
};

} // namespace seeker
