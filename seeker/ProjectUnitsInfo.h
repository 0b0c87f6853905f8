#pragma once
// Everything the search server answers from: the units of the project by id, the ids of each kind in
// registration order, the units each program reaches through its calls, and per unit the seven lists of
// records. A record list keeps each distinct record once, in the order of its first addition. No operation
// raises: a miss is a false result or no record.

#include "seeker/UnitRecords.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace seeker {

enum class UnitKind { Program, Procedure, Function, Algoblock };

// The records of one kind of a unit: a set for uniqueness, and the insertion order over it.
template <class Record> class RecordList {
public:
    bool Add(Record record) {
        const auto [position, inserted] = records_.insert(std::move(record));
        if (inserted)
            order_.push_back(&*position);
        return inserted;
    }
    uint32_t Count() const { return static_cast<uint32_t>(order_.size()); }
    const Record* At(uint32_t index) const { return index < order_.size() ? order_[index] : nullptr; }

private:
    std::set<Record, RecordLess> records_;
    std::vector<const Record*> order_;
};

struct UnitInfo {
    std::string name;
    SourceLocation location;
    std::tuple<RecordList<VelmorVariableAccess>, RecordList<VariableAccess>, RecordList<ArrayElementAccess>,
               RecordList<ConstantAccess>, RecordList<ProcedureCallInfo>, RecordList<FunctionCallInfo>,
               RecordList<AlgoblockCallInfo>>
        records;
};

class ProjectUnitsInfo {
public:
    void Clear();

    // The new unit's id: the number of units before it, whatever their kinds.
    uint32_t AddUnit(UnitKind kind, std::string name, SourceLocation location);
    const UnitInfo* GetUnit(uint32_t unitId) const;

    // False when the id names no unit or the unit holds an equal record already.
    template <class Record> bool AddRecord(uint32_t unitId, Record record) {
        const auto unit = units_.find(unitId);
        return unit != units_.end() && std::get<RecordList<Record>>(unit->second.records).Add(std::move(record));
    }
    template <class Record> std::optional<uint32_t> GetRecordCount(uint32_t unitId) const {
        const UnitInfo* unit = GetUnit(unitId);
        return unit ? std::optional(std::get<RecordList<Record>>(unit->records).Count()) : std::nullopt;
    }
    template <class Record> const Record* GetRecord(uint32_t unitId, uint32_t index) const {
        const UnitInfo* unit = GetUnit(unitId);
        return unit ? std::get<RecordList<Record>>(unit->records).At(index) : nullptr;
    }

    uint32_t GetUnitCount(UnitKind kind) const;
    std::optional<uint32_t> GetIndexedId(UnitKind kind, uint32_t index) const;

    // Only for a program id and a unit id of the kind (procedure, function or algoblock).
    void AddProgramUnit(UnitKind kind, uint32_t programId, uint32_t unitId);
    // None when the id is no program's; 0 for a program that reaches no unit of the kind.
    std::optional<uint32_t> GetProgramUnitCount(UnitKind kind, uint32_t programId) const;
    std::optional<uint32_t> GetProgramUnitId(UnitKind kind, uint32_t programId, uint32_t index) const;

private:
    using IdList = std::vector<uint32_t>;

    const IdList& KindList(UnitKind kind) const { return kinds_[static_cast<std::size_t>(kind)]; }
    bool IsProgram(uint32_t programId) const { return programId < KindList(UnitKind::Program).size(); }

    std::array<IdList, 4> kinds_;
    // Per kind, from a program id to the units of that kind it reaches; the program kind's entry stays empty.
    std::array<std::map<uint32_t, IdList>, 4> programLists_;
    std::map<uint32_t, UnitInfo> units_;
};

} // namespace seeker
