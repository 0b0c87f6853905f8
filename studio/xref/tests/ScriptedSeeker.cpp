/*
 * Answers the collector's queries from tables that a test fills in: programs with lists of unit
 * ids, and units with six lists of accesses. A caller asks for a count first and then for an id or
 * a record at each index below it; each lookup goes by id and index, with no position kept between
 * calls. An unknown id or an index past the end gives E_FAIL and leaves the out parameters
 * untouched. Of the methods here only UpdateInfo changes the object.
 */
#include "studio/xref/tests/ScriptedSeeker.h"

#include "platform/com/Bstr.h"

namespace studio::testing {

namespace {

// Detach gives up ownership, so the caller of the COM method has to free the string, as is usual
// for a BSTR out parameter.
BSTR Text(const std::string& utf8) {
    return com::Bstr::FromUtf8(utf8).Detach();
}

// Where the access stands: its execution number and its place in the source.
HRESULT Place(const SeekerAccess& access, ULONG* execNum, BSTR* file, ULONG* pos1, ULONG* pos2) {
    *execNum = access.execNum;
    *file = Text(access.file);
    *pos1 = access.pos1;
    *pos2 = access.pos2;
    return S_OK;
}

// The index is unsigned, so one comparison covers the range; an empty list fails for index 0 too.
HRESULT Index(const std::vector<ULONG>& ids, ULONG index, ULONG* id) {
    if (index >= ids.size())
        return E_FAIL;
    *id = ids[index];
    return S_OK;
}

} // namespace

// A scripted errorFlag goes out through errFlag while the result stays S_OK, so a caller that
// tests only the HRESULT would miss it.
HRESULT ScriptedSeeker::UpdateInfo(BSTR projFile, LONG* errFlag) {
    ++updates;
    updatedPath = com::ToUtf8(projFile);
    *errFlag = errorFlag;
    return S_OK;
}

// The position in this list is what GetProgramId's index refers to. If an id occurs twice, the
// first entry answers.
const SeekerProgram* ScriptedSeeker::FindProgram(ULONG id) const {
    for (const SeekerProgram& program : programs) {
        if (program.id == id)
            return &program;
    }
    return nullptr;
}

// Using find leaves the table as it is, so asking for an unknown id doesn't create an empty unit.
const SeekerUnit* ScriptedSeeker::FindUnit(ULONG id) const {
    const auto found = units.find(id);
    return found == units.end() ? nullptr : &found->second;
}

HRESULT ScriptedSeeker::GetProgramsCount(ULONG* count) {
    *count = static_cast<ULONG>(programs.size());
    return S_OK;
}

HRESULT ScriptedSeeker::GetProgramId(ULONG index, ULONG* progId) {
    if (index >= programs.size())
        return E_FAIL;
    *progId = programs[index].id;
    return S_OK;
}

// Defines the count method and the id method for one unit list of a program, with member naming
// the list. A known program with an empty list succeeds with count 0, while an unknown program
// fails, so a caller can tell the two apart.
#define VELMOR_PROGRAM_LIST(CountName, IdName, member)                                                                 \
    HRESULT ScriptedSeeker::CountName(ULONG progId, ULONG* count) {                                                    \
        const SeekerProgram* program = FindProgram(progId);                                                            \
        if (!program)                                                                                                  \
            return E_FAIL;                                                                                             \
        *count = static_cast<ULONG>(program->member.size());                                                           \
        return S_OK;                                                                                                   \
    }                                                                                                                  \
    HRESULT ScriptedSeeker::IdName(ULONG progId, ULONG index, ULONG* id) {                                             \
        const SeekerProgram* program = FindProgram(progId);                                                            \
        return program ? Index(program->member, index, id) : E_FAIL;                                                   \
    }

VELMOR_PROGRAM_LIST(GetProgramProceduresCount, GetProgramProcedureId, procedures)
VELMOR_PROGRAM_LIST(GetProgramFunctionsCount, GetProgramFunctionId, functions)
VELMOR_PROGRAM_LIST(GetProgramAlgoblocksCount, GetProgramAlgoblockId, algoblocks)
#undef VELMOR_PROGRAM_LIST

HRESULT ScriptedSeeker::GetUnitInfo(ULONG unitId, BSTR* name, BSTR* file, ULONG* pos1, ULONG* pos2) {
    const SeekerUnit* unit = FindUnit(unitId);
    // failingUnits affects this description only: the unit's access lists still answer, and a
    // program with that id stays in the program list.
    if (!unit || failingUnits.contains(unitId))
        return E_FAIL;
    *name = Text(unit->name);
    *file = Text(unit->file);
    *pos1 = 0;
    *pos2 = 0;
    return S_OK;
}

// The pointer to member picks the list, so the six count methods share this body;
// &SeekerUnit::constants, for example, counts the unit's constants.
HRESULT ScriptedSeeker::Count(ULONG unitId, std::vector<SeekerAccess> SeekerUnit::*list, ULONG* count) const {
    const SeekerUnit* unit = FindUnit(unitId);
    if (!unit)
        return E_FAIL;
    *count = static_cast<ULONG>((unit->*list).size());
    return S_OK;
}

// Null means either an unknown unit or an index past the end; unit is tested first, so a null one
// is never dereferenced. The pointer leads into the unit's vector and holds only until that list
// changes.
const SeekerAccess* ScriptedSeeker::Find(ULONG unitId, std::vector<SeekerAccess> SeekerUnit::*list, ULONG index) const {
    const SeekerUnit* unit = FindUnit(unitId);
    return unit && index < (unit->*list).size() ? &(unit->*list)[index] : nullptr;
}

HRESULT ScriptedSeeker::GetUnitAcessedVelmorVariablesCount(ULONG unitId, ULONG* count) {
    return Count(unitId, &SeekerUnit::databaseVariables, count);
}

// There is no out parameter for a name or a scope, so what the entry holds there isn't reported;
// the caller has to build a name from type and number.
HRESULT ScriptedSeeker::GetUnitAcessedVelmorVariableInfo(ULONG unitId, ULONG index, ULONG* varType, ULONG* varNum,
                                                         LONG* writeAccessFlag, ULONG* execNum, BSTR* file, ULONG* pos1,
                                                         ULONG* pos2) {
    const SeekerAccess* access = Find(unitId, &SeekerUnit::databaseVariables, index);
    if (!access)
        return E_FAIL;
    *varType = access->type;
    *varNum = access->number;
    *writeAccessFlag = access->written;
    return Place(*access, execNum, file, pos1, pos2);
}

HRESULT ScriptedSeeker::GetUnitAcessedVariablesCount(ULONG unitId, ULONG* count) {
    return Count(unitId, &SeekerUnit::variables, count);
}

// Unlike database variables, these go out with name and scope, and the entry's number is not
// reported.
HRESULT ScriptedSeeker::GetUnitAcessedVariableInfo(ULONG unitId, ULONG index, ULONG* scope, ULONG* dataType,
                                                   BSTR* varName, LONG* writeAccessFlag, ULONG* execNum, BSTR* file,
                                                   ULONG* pos1, ULONG* pos2) {
    const SeekerAccess* access = Find(unitId, &SeekerUnit::variables, index);
    // Leaving before the first Text call means that no string has been allocated on failure, so
    // the caller has nothing to free.
    if (!access)
        return E_FAIL;
    *scope = access->scope;
    *dataType = access->type;
    *varName = Text(access->name);
    *writeAccessFlag = access->written;
    return Place(*access, execNum, file, pos1, pos2);
}

HRESULT ScriptedSeeker::GetUnitAcessedArrayElementsCount(ULONG unitId, ULONG* count) {
    return Count(unitId, &SeekerUnit::arrayElements, count);
}

// The entry's number serves as the element's index here, next to the array's name.
HRESULT ScriptedSeeker::GetUnitAcessedArrayElementInfo(ULONG unitId, ULONG index, ULONG* scope, ULONG* dataType,
                                                       BSTR* arrName, ULONG* elemNum, LONG* writeAccessFlag,
                                                       ULONG* execNum, BSTR* file, ULONG* pos1, ULONG* pos2) {
    const SeekerAccess* access = Find(unitId, &SeekerUnit::arrayElements, index);
    if (!access)
        return E_FAIL;
    *scope = access->scope;
    *dataType = access->type;
    *arrName = Text(access->name);
    *elemNum = access->number;
    *writeAccessFlag = access->written;
    return Place(*access, execNum, file, pos1, pos2);
}

HRESULT ScriptedSeeker::GetUnitAcessedConstantsCount(ULONG unitId, ULONG* count) {
    return Count(unitId, &SeekerUnit::constants, count);
}

// This call has no write flag, so setting written in a constant's entry has no effect.
HRESULT ScriptedSeeker::GetUnitAcessedConstantInfo(ULONG unitId, ULONG index, ULONG* scope, ULONG* dataType,
                                                   BSTR* constName, ULONG* execNum, BSTR* file, ULONG* pos1,
                                                   ULONG* pos2) {
    const SeekerAccess* access = Find(unitId, &SeekerUnit::constants, index);
    if (!access)
        return E_FAIL;
    *scope = access->scope;
    *dataType = access->type;
    *constName = Text(access->name);
    return Place(*access, execNum, file, pos1, pos2);
}

HRESULT ScriptedSeeker::GetUnitFunctionCallsCount(ULONG unitId, ULONG* count) {
    return Count(unitId, &SeekerUnit::functionCalls, count);
}

// Only the name and the place go out; type, scope, number and write flag of the entry are ignored.
HRESULT ScriptedSeeker::GetUnitFunctionCallInfo(ULONG unitId, ULONG index, BSTR* funcName, ULONG* execNum, BSTR* file,
                                                ULONG* pos1, ULONG* pos2) {
    const SeekerAccess* access = Find(unitId, &SeekerUnit::functionCalls, index);
    if (!access)
        return E_FAIL;
    *funcName = Text(access->name);
    return Place(*access, execNum, file, pos1, pos2);
}

HRESULT ScriptedSeeker::GetUnitAlgoblockCallsCount(ULONG unitId, ULONG* count) {
    return Count(unitId, &SeekerUnit::algoblockCalls, count);
}

// The number goes out unchanged, 0 included, which the collector shows as a call without a number.
HRESULT ScriptedSeeker::GetUnitAlgoblockCallInfo(ULONG unitId, ULONG index, BSTR* algName, ULONG* algNum,
                                                 ULONG* execNum, BSTR* file, ULONG* pos1, ULONG* pos2) {
    const SeekerAccess* access = Find(unitId, &SeekerUnit::algoblockCalls, index);
    if (!access)
        return E_FAIL;
    *algName = Text(access->name);
    *algNum = access->number;
    return Place(*access, execNum, file, pos1, pos2);
}

} // namespace studio::testing
