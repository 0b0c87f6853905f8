/*
 * Plays the IVLSeeker server from plain public containers that a test fills. Programs are reached
 * by index and then by id, units by the key of `units`, and each kind of access by a count
 * followed by items taken by index. The six access lists of a unit share one record type, so the
 * private helpers take a pointer to the list member and can serve any of them. Enumerations over
 * the whole project and procedure calls have no table and answer E_NOTIMPL.
 */
#pragma once
// A search server answering from tables the test fills: units with their names and files, programs with their
// procedures, functions and algoblocks, and each unit's accesses and calls. Counts and items of unknown units fail
// as the real server's do; `failingUnits` makes a unit's GetUnitInfo fail.

#include "interfaces/IVLSeeker.h"
#include "platform/com/Object.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace studio::testing {

// One shape serves six lists, so a field matters only where the matching getter has an output for
// it: constants report no write flag and no number, and function calls report neither type nor
// scope.
struct SeekerAccess {
    std::string name; // variable, array, constant, function or algoblock name; empty for database variables
    ULONG type = 0;   // data type, or database-variable type
    ULONG scope = 1;
    ULONG number = 0; // database-variable number, array element or algoblock number
    LONG written = 0;
    ULONG execNum = 0;
    std::string file;
    ULONG pos1 = 0;
    ULONG pos2 = 0;
};

// A unit holds no id of its own, since the key in `units` is the id, and no position, although
// GetUnitInfo has outputs for one.
struct SeekerUnit {
    std::string name;
    std::string file;
    std::vector<SeekerAccess> databaseVariables;
    std::vector<SeekerAccess> variables;
    std::vector<SeekerAccess> arrayElements;
    std::vector<SeekerAccess> constants;
    std::vector<SeekerAccess> functionCalls;
    std::vector<SeekerAccess> algoblockCalls;
};

// Unlike a unit, a program carries its id, because `programs` is a vector walked by index while
// the other program getters take the id. Ids therefore need to differ between entries.
struct SeekerProgram {
    ULONG id = 0;
    std::vector<ULONG> procedures;
    std::vector<ULONG> functions;
    std::vector<ULONG> algoblocks;
};

class ScriptedSeeker final : public com::Object<IVLSeeker> {
public:
    // Writing `units[7]` creates unit 7 even when nothing is assigned to it, and from then on it
    // is a known unit with empty lists.
    std::map<ULONG, SeekerUnit> units;
    std::vector<SeekerProgram> programs;
    std::set<ULONG> failingUnits;
    LONG errorFlag = 0;
    int updates = 0;
    std::string updatedPath;

    HRESULT Init() override { return S_OK; }
    HRESULT UpdateInfo(BSTR projFile, LONG* errFlag) override;
    HRESULT GetProgramsCount(ULONG* count) override;
    HRESULT GetProgramId(ULONG index, ULONG* progId) override;
    HRESULT GetProgramProceduresCount(ULONG progId, ULONG* count) override;
    HRESULT GetProgramProcedureId(ULONG progId, ULONG index, ULONG* id) override;
    HRESULT GetProgramFunctionsCount(ULONG progId, ULONG* count) override;
    HRESULT GetProgramFunctionId(ULONG progId, ULONG index, ULONG* id) override;
    HRESULT GetProgramAlgoblocksCount(ULONG progId, ULONG* count) override;
    HRESULT GetProgramAlgoblockId(ULONG progId, ULONG index, ULONG* id) override;
    // E_NOTIMPL is a failure code and the output stays unwritten, so a caller has to test the
    // result before it reads the value.
    HRESULT GetProceduresCount(ULONG*) override { return E_NOTIMPL; }
    HRESULT GetProcedureId(ULONG, ULONG*) override { return E_NOTIMPL; }
    HRESULT GetFunctionsCount(ULONG*) override { return E_NOTIMPL; }
    HRESULT GetFunctionId(ULONG, ULONG*) override { return E_NOTIMPL; }
    HRESULT GetAlgoblocksCount(ULONG*) override { return E_NOTIMPL; }
    HRESULT GetAlgoblockId(ULONG, ULONG*) override { return E_NOTIMPL; }
    // By COM convention the caller owns the returned strings and frees them with SysFreeString.
    HRESULT GetUnitInfo(ULONG unitId, BSTR* name, BSTR* file, ULONG* pos1, ULONG* pos2) override;
    HRESULT GetUnitAcessedVelmorVariablesCount(ULONG unitId, ULONG* count) override;
    HRESULT GetUnitAcessedVelmorVariableInfo(ULONG unitId, ULONG index, ULONG* varType, ULONG* varNum,
                                             LONG* writeAccessFlag, ULONG* execNum, BSTR* file, ULONG* pos1,
                                             ULONG* pos2) override;
    HRESULT GetUnitAcessedVariablesCount(ULONG unitId, ULONG* count) override;
    HRESULT GetUnitAcessedVariableInfo(ULONG unitId, ULONG index, ULONG* scope, ULONG* dataType, BSTR* varName,
                                       LONG* writeAccessFlag, ULONG* execNum, BSTR* file, ULONG* pos1,
                                       ULONG* pos2) override;
    HRESULT GetUnitAcessedArrayElementsCount(ULONG unitId, ULONG* count) override;
    HRESULT GetUnitAcessedArrayElementInfo(ULONG unitId, ULONG index, ULONG* scope, ULONG* dataType, BSTR* arrName,
                                           ULONG* elemNum, LONG* writeAccessFlag, ULONG* execNum, BSTR* file,
                                           ULONG* pos1, ULONG* pos2) override;
    HRESULT GetUnitAcessedConstantsCount(ULONG unitId, ULONG* count) override;
    HRESULT GetUnitAcessedConstantInfo(ULONG unitId, ULONG index, ULONG* scope, ULONG* dataType, BSTR* constName,
                                       ULONG* execNum, BSTR* file, ULONG* pos1, ULONG* pos2) override;
    HRESULT GetUnitProcedureCallsCount(ULONG, ULONG*) override { return E_NOTIMPL; }
    HRESULT GetUnitProcedureCallInfo(ULONG, ULONG, BSTR*, ULONG*, BSTR*, ULONG*, ULONG*) override { return E_NOTIMPL; }
    HRESULT GetUnitFunctionCallsCount(ULONG unitId, ULONG* count) override;
    HRESULT GetUnitFunctionCallInfo(ULONG unitId, ULONG index, BSTR* funcName, ULONG* execNum, BSTR* file, ULONG* pos1,
                                    ULONG* pos2) override;
    HRESULT GetUnitAlgoblockCallsCount(ULONG unitId, ULONG* count) override;
    HRESULT GetUnitAlgoblockCallInfo(ULONG unitId, ULONG index, BSTR* algName, ULONG* algNum, ULONG* execNum,
                                     BSTR* file, ULONG* pos1, ULONG* pos2) override;

private:
    const SeekerProgram* FindProgram(ULONG id) const;
    const SeekerUnit* FindUnit(ULONG id) const;
    // `list` names a member, such as &SeekerUnit::variables, to be applied to the unit with this
    // id, which spares a separate lookup for each kind of access.
    const SeekerAccess* Find(ULONG unitId, std::vector<SeekerAccess> SeekerUnit::*list, ULONG index) const;
    HRESULT Count(ULONG unitId, std::vector<SeekerAccess> SeekerUnit::*list, ULONG* count) const;
};

} // namespace studio::testing
