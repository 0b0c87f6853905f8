/*
 * Reading a project and answering queries are two separate phases. UpdateInfo drops the earlier
 * results, parses the listed sources into one syntax tree, gathers the schemes' execution numbers
 * beside it and lets the units analyser fill the store from the tree, which is gone once Analyse
 * returns. The query methods then only read the store, turning an empty optional or a null record
 * pointer into E_FAIL. A caller first gets a unit's id by index, then passes that id, with an
 * index among records of one kind, to the unit methods.
 */
#include "seeker/Finder.h"

#include "common/WindowsPath.h"
#include "compiler/analysis/LibrarianCache.h"
#include "compiler/frontend/FbdParser.h"
#include "compiler/frontend/NodeFactory.h"
#include "compiler/frontend/Parser.h"
#include "compiler/frontend/ProjectSettings.h"
#include "compiler/frontend/SourceFileName.h"
#include "platform/com/Bstr.h"
#include "platform/com/Guarded.h"
#include "seeker/ProjectUnitsAnalyzer.h"

#include <new>

namespace seeker {

namespace {

// A null text when the conversion or the allocation fails; the method still succeeds.
BSTR ToBstr(const std::string& text) {
    // The query methods call this outside com::Guarded, so an exception must end here rather than
    // cross the interface. Detach gives up the string, and whoever receives the pointer must free
    // it.
    try {
        return com::Bstr::FromUtf8(text).Detach();
    } catch (const std::exception&) {
        return nullptr;
    }
}

} // namespace

// Unit ids, execution numbers and the error count all describe one project, so they are reset
// together. Ids obtained before an update must not be used after it.
HRESULT Finder::Init() {
    store_.Clear();
    execNumbers_.Clear();
    context_.StartTranslation();
    return S_OK;
}

// S_OK with *errFlag at 1 means the project file was read but a source failed or raised an error;
// what was gathered stays open to queries. On E_FAIL *errFlag is not written. The earlier results
// are dropped even when projFile is null.
HRESULT Finder::UpdateInfo(BSTR projFile, LONG* errFlag) {
    Init();
    if (projFile == nullptr)
        return E_FAIL;
    return com::Guarded(
        [&] {
            const std::optional<bool> failed = Analyse(com::ToUtf8(projFile));
            // Nothing has been put into the store or the execution numbers when the project file
            // is unreadable, so this exit needs no second Init.
            if (!failed)
                return E_FAIL;
            *errFlag = *failed || context_.ErrorCount() != 0 ? 1 : 0;
            return S_OK;
        },
        [&] {
            // Half-made results would answer queries about a project that was never read whole.
            Init();
            return E_FAIL;
        });
}

std::optional<bool> Finder::Analyse(const std::string& projectFile) {
    // Declared first and so destroyed last: the parsers and the analyser below all run while this
    // object's context is in scope.
    const frontend::TranslationContext::Scope scope(context_);
    // The all-zero target: the library core lists every function of a library, whatever targets it supports.
    const analysis::LibrarianCache catalogue(VLTargetCode{});
    frontend::ProjectSettings settings;
    if (!settings.Read(projectFile))
        return std::nullopt;
    frontend::NodeFactory factory;
    bool failed = false;
    // One factory takes every source, so that a call in one file can be matched with a unit in
    // another. A name with neither extension is passed over without counting as a failure.
    for (const std::string& name : settings.Files()) {
        // The folder and the name are joined as they stand; no separator is added here.
        const std::string path = common::FindPathIgnoringCase(settings.Folder() + name);
        if (frontend::HasExtension(name, frontend::TextSourceExtension)) {
            // The right side of |= is evaluated whatever failed already holds, so one bad source
            // does not keep the later ones from being parsed.
            failed |= !frontend::ParseFile(path, factory);
        } else if (frontend::HasExtension(name, frontend::DiagramExtension)) {
            // Execution numbers are read only for a scheme that parsed, and a failure of either
            // step marks the result. They are filed under the same path the parser was given.
            failed |= !frontend::FbdParser().ParseFile(path, factory) || !execNumbers_.AddScheme(path);
        }
    }
    ProjectUnitsAnalyzer analyzer(store_, settings, catalogue);
    // Runs even after a failed source, so that the units which did reach the tree can still be
    // listed.
    factory.GetProject().Accept(analyzer);
    return failed;
}

// For a scheme, the pair is looked up as kind code and element number: if (3, 7) is stored with
// 12, the answer is 12. A place in a text source, such as (40, 5), finds nothing and gives 40.
ULONG Finder::GetExecNum(const std::string& file, ULONG pos1, ULONG pos2) const {
    const auto number = execNumbers_.Find(file, static_cast<int32_t>(pos1), static_cast<int32_t>(pos2));
    return number ? static_cast<ULONG>(*number) : pos1;
}

// The optional is tested, not the number in it, so a count of 0 is a success. On a miss *value
// keeps its old content.
HRESULT Finder::Answer(std::optional<uint32_t> found, ULONG* value) {
    if (!found)
        return E_FAIL;
    *value = *found;
    return S_OK;
}

void Finder::WriteLocation(const SourceLocation& location, ULONG* execNum, BSTR* file, ULONG* pos1, ULONG* pos2) const {
    *execNum = GetExecNum(location.file, location.pos1, location.pos2);
    *file = ToBstr(location.file);
    *pos1 = location.pos1;
    *pos2 = location.pos2;
}

HRESULT Finder::GetProgramsCount(ULONG* count) {
    return Answer(store_.GetUnitCount(UnitKind::Program), count);
}

// Indices start at 0: with a count of 3, the valid ones are 0, 1 and 2.
HRESULT Finder::GetProgramId(ULONG index, ULONG* progId) {
    return Answer(store_.GetIndexedId(UnitKind::Program, index), progId);
}

// Counts the procedures the linker reached from the program through calls, each once however often
// it is called, wherever they were declared.
HRESULT Finder::GetProgramProceduresCount(ULONG progId, ULONG* count) {
    return Answer(store_.GetProgramUnitCount(UnitKind::Procedure, progId), count);
}

HRESULT Finder::GetProgramProcedureId(ULONG progId, ULONG index, ULONG* procId) {
    return Answer(store_.GetProgramUnitId(UnitKind::Procedure, progId, index), procId);
}

HRESULT Finder::GetProgramFunctionsCount(ULONG progId, ULONG* count) {
    return Answer(store_.GetProgramUnitCount(UnitKind::Function, progId), count);
}

HRESULT Finder::GetProgramFunctionId(ULONG progId, ULONG index, ULONG* funcId) {
    return Answer(store_.GetProgramUnitId(UnitKind::Function, progId, index), funcId);
}

// A called name that no algoblock of the project bears adds nothing here, though the calling unit
// still holds a record of the call.
HRESULT Finder::GetProgramAlgoblocksCount(ULONG progId, ULONG* count) {
    return Answer(store_.GetProgramUnitCount(UnitKind::Algoblock, progId), count);
}

HRESULT Finder::GetProgramAlgoblockId(ULONG progId, ULONG index, ULONG* algId) {
    return Answer(store_.GetProgramUnitId(UnitKind::Algoblock, progId, index), algId);
}

// Covers the whole project, including procedures that no program reaches.
HRESULT Finder::GetProceduresCount(ULONG* count) {
    return Answer(store_.GetUnitCount(UnitKind::Procedure), count);
}

HRESULT Finder::GetProcedureId(ULONG index, ULONG* procId) {
    return Answer(store_.GetIndexedId(UnitKind::Procedure, index), procId);
}

HRESULT Finder::GetFunctionsCount(ULONG* count) {
    return Answer(store_.GetUnitCount(UnitKind::Function), count);
}

HRESULT Finder::GetFunctionId(ULONG index, ULONG* funcId) {
    return Answer(store_.GetIndexedId(UnitKind::Function, index), funcId);
}

HRESULT Finder::GetAlgoblocksCount(ULONG* count) {
    return Answer(store_.GetUnitCount(UnitKind::Algoblock), count);
}

HRESULT Finder::GetAlgoblockId(ULONG index, ULONG* algId) {
    return Answer(store_.GetIndexedId(UnitKind::Algoblock, index), algId);
}

// Serves units of any kind. A string that could not be made is returned as null with S_OK, so the
// result code alone does not prove that name and file are set.
HRESULT Finder::GetUnitInfo(ULONG unitId, BSTR* name, BSTR* file, ULONG* pos1, ULONG* pos2) {
    const UnitInfo* unit = store_.GetUnit(unitId);
    if (unit == nullptr)
        return E_FAIL;
    *name = ToBstr(unit->name);
    *file = ToBstr(unit->location.file);
    *pos1 = unit->location.pos1;
    *pos2 = unit->location.pos2;
    return S_OK;
}

// Counts records, not places in the source: a variable indexed by a loop running from 1 to 3
// counts three times.
HRESULT Finder::GetUnitAcessedVelmorVariablesCount(ULONG unitId, ULONG* count) {
    return Answer(store_.GetRecordCount<VelmorVariableAccess>(unitId), count);
}

HRESULT Finder::GetUnitAcessedVelmorVariableInfo(ULONG unitId, ULONG index, ULONG* varType, ULONG* varNum,
                                                 LONG* writeAccessFlag, ULONG* execNum, BSTR* file, ULONG* pos1,
                                                 ULONG* pos2) {
    const auto* record = store_.GetRecord<VelmorVariableAccess>(unitId, index);
    // Tested before anything is written, so a miss leaves the out parameters untouched and
    // allocates no string.
    if (record == nullptr)
        return E_FAIL;
    *varType = record->varType;
    *varNum = record->varNum;
    *writeAccessFlag = record->writeAccessFlag;
    WriteLocation(record->location, execNum, file, pos1, pos2);
    return S_OK;
}

HRESULT Finder::GetUnitAcessedVariablesCount(ULONG unitId, ULONG* count) {
    return Answer(store_.GetRecordCount<VariableAccess>(unitId), count);
}

// A name declared both in the unit and in the project settings has two records for one use, told
// apart by scope.
HRESULT Finder::GetUnitAcessedVariableInfo(ULONG unitId, ULONG index, ULONG* scope, ULONG* dataType, BSTR* varName,
                                           LONG* writeAccessFlag, ULONG* execNum, BSTR* file, ULONG* pos1,
                                           ULONG* pos2) {
    const auto* record = store_.GetRecord<VariableAccess>(unitId, index);
    if (record == nullptr)
        return E_FAIL;
    *scope = record->scope;
    *dataType = record->dataType;
    *varName = ToBstr(record->name);
    *writeAccessFlag = record->writeAccessFlag;
    WriteLocation(record->location, execNum, file, pos1, pos2);
    return S_OK;
}

HRESULT Finder::GetUnitAcessedArrayElementsCount(ULONG unitId, ULONG* count) {
    return Answer(store_.GetRecordCount<ArrayElementAccess>(unitId), count);
}

HRESULT Finder::GetUnitAcessedArrayElementInfo(ULONG unitId, ULONG index, ULONG* scope, ULONG* dataType, BSTR* arrName,
                                               ULONG* elemNum, LONG* writeAccessFlag, ULONG* execNum, BSTR* file,
                                               ULONG* pos1, ULONG* pos2) {
    const auto* record = store_.GetRecord<ArrayElementAccess>(unitId, index);
    if (record == nullptr)
        return E_FAIL;
    *scope = record->scope;
    *dataType = record->dataType;
    *arrName = ToBstr(record->name);
    *elemNum = record->elemNum;
    *writeAccessFlag = record->writeAccessFlag;
    WriteLocation(record->location, execNum, file, pos1, pos2);
    return S_OK;
}

HRESULT Finder::GetUnitAcessedConstantsCount(ULONG unitId, ULONG* count) {
    return Answer(store_.GetRecordCount<ConstantAccess>(unitId), count);
}

HRESULT Finder::GetUnitAcessedConstantInfo(ULONG unitId, ULONG index, ULONG* scope, ULONG* dataType, BSTR* constName,
                                           ULONG* execNum, BSTR* file, ULONG* pos1, ULONG* pos2) {
    const auto* record = store_.GetRecord<ConstantAccess>(unitId, index);
    if (record == nullptr)
        return E_FAIL;
    *scope = record->scope;
    *dataType = record->dataType;
    *constName = ToBstr(record->name);
    WriteLocation(record->location, execNum, file, pos1, pos2);
    return S_OK;
}

// Two calls of the same procedure are two records here, while the program's list names that
// procedure once.
HRESULT Finder::GetUnitProcedureCallsCount(ULONG unitId, ULONG* count) {
    return Answer(store_.GetRecordCount<ProcedureCallInfo>(unitId), count);
}

HRESULT Finder::GetUnitProcedureCallInfo(ULONG unitId, ULONG index, BSTR* procName, ULONG* execNum, BSTR* file,
                                         ULONG* pos1, ULONG* pos2) {
    const auto* record = store_.GetRecord<ProcedureCallInfo>(unitId, index);
    if (record == nullptr)
        return E_FAIL;
    *procName = ToBstr(record->name);
    WriteLocation(record->location, execNum, file, pos1, pos2);
    return S_OK;
}

HRESULT Finder::GetUnitFunctionCallsCount(ULONG unitId, ULONG* count) {
    return Answer(store_.GetRecordCount<FunctionCallInfo>(unitId), count);
}

HRESULT Finder::GetUnitFunctionCallInfo(ULONG unitId, ULONG index, BSTR* funcName, ULONG* execNum, BSTR* file,
                                        ULONG* pos1, ULONG* pos2) {
    const auto* record = store_.GetRecord<FunctionCallInfo>(unitId, index);
    if (record == nullptr)
        return E_FAIL;
    *funcName = ToBstr(record->name);
    WriteLocation(record->location, execNum, file, pos1, pos2);
    return S_OK;
}

HRESULT Finder::GetUnitAlgoblockCallsCount(ULONG unitId, ULONG* count) {
    return Answer(store_.GetRecordCount<AlgoblockCallInfo>(unitId), count);
}

// algNum is 0 when the number could not be worked out from the first argument, and also when that
// argument is a plain 0.
HRESULT Finder::GetUnitAlgoblockCallInfo(ULONG unitId, ULONG index, BSTR* algName, ULONG* algNum, ULONG* execNum,
                                         BSTR* file, ULONG* pos1, ULONG* pos2) {
    const auto* record = store_.GetRecord<AlgoblockCallInfo>(unitId, index);
    if (record == nullptr)
        return E_FAIL;
    *algName = ToBstr(record->name);
    *algNum = record->algNum;
    WriteLocation(record->location, execNum, file, pos1, pos2);
    return S_OK;
}

} // namespace seeker
