#pragma once
// The search server object: parses every source of a project with its own front-end context, keeps what the
// units analyser found and the execution numbers of the schemes, and answers by index. Each object counts the
// front end's errors in its own context, so several objects, and a translation, may live in one process.

#include "compiler/frontend/TranslationContext.h"
#include "interfaces/IVLSeeker.h"
#include "platform/com/Object.h"
#include "seeker/FbdExecNumbers.h"
#include "seeker/ProjectUnitsInfo.h"

#include <optional>
#include <string>

namespace seeker {

class Finder final : public com::Object<IVLSeeker> {
public:
    HRESULT Init() override;
    HRESULT UpdateInfo(BSTR projFile, LONG* errFlag) override;

    HRESULT GetProgramsCount(ULONG* count) override;
    HRESULT GetProgramId(ULONG index, ULONG* progId) override;
    HRESULT GetProgramProceduresCount(ULONG progId, ULONG* count) override;
    HRESULT GetProgramProcedureId(ULONG progId, ULONG index, ULONG* procId) override;
    HRESULT GetProgramFunctionsCount(ULONG progId, ULONG* count) override;
    HRESULT GetProgramFunctionId(ULONG progId, ULONG index, ULONG* funcId) override;
    HRESULT GetProgramAlgoblocksCount(ULONG progId, ULONG* count) override;
    HRESULT GetProgramAlgoblockId(ULONG progId, ULONG index, ULONG* algId) override;
    HRESULT GetProceduresCount(ULONG* count) override;
    HRESULT GetProcedureId(ULONG index, ULONG* procId) override;
    HRESULT GetFunctionsCount(ULONG* count) override;
    HRESULT GetFunctionId(ULONG index, ULONG* funcId) override;
    HRESULT GetAlgoblocksCount(ULONG* count) override;
    HRESULT GetAlgoblockId(ULONG index, ULONG* algId) override;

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
    HRESULT GetUnitProcedureCallsCount(ULONG unitId, ULONG* count) override;
    HRESULT GetUnitProcedureCallInfo(ULONG unitId, ULONG index, BSTR* procName, ULONG* execNum, BSTR* file, ULONG* pos1,
                                     ULONG* pos2) override;
    HRESULT GetUnitFunctionCallsCount(ULONG unitId, ULONG* count) override;
    HRESULT GetUnitFunctionCallInfo(ULONG unitId, ULONG index, BSTR* funcName, ULONG* execNum, BSTR* file, ULONG* pos1,
                                    ULONG* pos2) override;
    HRESULT GetUnitAlgoblockCallsCount(ULONG unitId, ULONG* count) override;
    HRESULT GetUnitAlgoblockCallInfo(ULONG unitId, ULONG index, BSTR* algName, ULONG* algNum, ULONG* execNum,
                                     BSTR* file, ULONG* pos1, ULONG* pos2) override;

    // The element's execution number when the place lies in a scheme read, else pos1.
    ULONG GetExecNum(const std::string& file, ULONG pos1, ULONG pos2) const;

private:
    // False when the project file cannot be read; otherwise whether any source failed or raised an error.
    std::optional<bool> Analyse(const std::string& projectFile);
    // E_FAIL for a miss; otherwise the value is written.
    static HRESULT Answer(std::optional<uint32_t> found, ULONG* value);
    // The place of a record: its execution number, file and position pair.
    void WriteLocation(const SourceLocation& location, ULONG* execNum, BSTR* file, ULONG* pos1, ULONG* pos2) const;

    ProjectUnitsInfo store_;
    FbdExecNumbers execNumbers_;
    frontend::TranslationContext context_;
};

} // namespace seeker
