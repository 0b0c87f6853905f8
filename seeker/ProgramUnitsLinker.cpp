/*
 * Link indexes the procedures, functions and algoblocks by name, then walks the calls depth-first
 * from each program and stores the ids met. CollectReachable and Follow call each other and share
 * one set of reached ids per program. The call records must be complete before Link runs.
 */
#include "seeker/ProgramUnitsLinker.h"

namespace seeker {

namespace {

// The position here is the role number used in byName_ and Reached; CollectReachable passes the
// same 0, 1 and 2.
constexpr std::array<UnitKind, 3> Roles = {UnitKind::Procedure, UnitKind::Function, UnitKind::Algoblock};

} // namespace

void ProgramUnitsLinker::Link() {
    for (std::size_t role = 0; role < Roles.size(); ++role) {
        const uint32_t count = store_.GetUnitCount(Roles[role]);
        for (uint32_t index = 0; index < count; ++index) {
            const uint32_t id = *store_.GetIndexedId(Roles[role], index);
            byName_[role][store_.GetUnit(id)->name].insert(id);
        }
    }
    const uint32_t programs = store_.GetUnitCount(UnitKind::Program);
    for (uint32_t index = 0; index < programs; ++index) {
        const uint32_t programId = *store_.GetIndexedId(UnitKind::Program, index);
        Reached reached;
        CollectReachable(programId, reached);
        for (std::size_t role = 0; role < Roles.size(); ++role) {
            for (const uint32_t id : reached[role])
                store_.AddProgramUnit(Roles[role], programId, id);
        }
    }
    // Emptied so that a later Link cannot meet ids from this one.
    for (ByName& names : byName_)
        names.clear();
}

void ProgramUnitsLinker::CollectReachable(uint32_t unitId, Reached& reached) const {
    if (store_.GetUnit(unitId) == nullptr)
        return;
    Follow<ProcedureCallInfo>(unitId, 0, reached);
    Follow<FunctionCallInfo>(unitId, 1, reached);
    Follow<AlgoblockCallInfo>(unitId, 2, reached);
}

template <class Call> void ProgramUnitsLinker::Follow(uint32_t unitId, std::size_t role, Reached& reached) const {
    const uint32_t count = *store_.GetRecordCount<Call>(unitId);
    for (uint32_t index = 0; index < count; ++index) {
        const auto callees = byName_[role].find(store_.GetRecord<Call>(unitId, index)->name);
        if (callees == byName_[role].end())
            continue;
        for (const uint32_t callee : callees->second) {
            // Inserting before descending ends recursion: if A calls B and B calls A, the second
            // visit to A inserts nothing and stops.
            if (reached[role].insert(callee).second)
                CollectReachable(callee, reached);
        }
    }
}

} // namespace seeker
