#pragma once
// What a debugger needs to map a program's running code back to its source: the debug points (instruction
// ordinals with the source position of their node and the facts attached to them), the routines with their
// loop blocks, locals, arrays and constants, the project variables and arrays the program uses, the project's
// constants, and the variables each routine accesses. The code generator empties it before each program,
// fills it while it emits the code, and saves it as the program's .deb file after the .out file.
//
// Names are UTF-8 here. The per-routine maps order their names by the bytes of the stored Windows-1251 text,
// which is the order the file keeps them in.

#include "platform/com/Variant.h"
#include "platform/win/AnsiCompare.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace codegen {

// The high half is the value class of the tag: none, a 32-bit value or a text.
enum class DebugTagKind : std::uint32_t {
    LeaveUnit = 0x10003,
    LeaveScope = 0x10005,
    CallSite = 0x10006,
    EnterUnit = 0x20002,
    EnterScope = 0x20004,
    SourceFile = 0x40001,
};

struct DebugTag {
    static constexpr std::uint32_t NoValueClass = 0x10000;
    static constexpr std::uint32_t ValueClass = 0x20000;
    static constexpr std::uint32_t TextClass = 0x40000;

    std::uint32_t kind = 0;
    std::uint32_t value = 0;
    std::string text;

    friend bool operator==(const DebugTag&, const DebugTag&) = default;
};

struct DebugPoint {
    std::uint32_t position = 0; // instruction ordinal
    std::uint32_t elemType = 0;
    std::uint32_t elemNum = 0;
    std::vector<DebugTag> tags;

    friend bool operator==(const DebugPoint&, const DebugPoint&) = default;
};

struct DebugVariable {
    std::string name;
    std::uint32_t type = 0; // VARTYPE
    std::uint32_t offset = 0;
};

struct DebugArray {
    std::string name;
    std::uint32_t type = 0; // VARTYPE of an element
    std::uint32_t count = 0;
    std::uint32_t offset = 0;
};

struct DebugConstant {
    std::string name;
    com::Variant value;
};

struct DebugScopeVariable {
    std::string name; // as declared
    std::uint32_t offset = 0;
};

// One FOR loop; its variables are all INT16.
struct DebugScope {
    std::uint32_t index = 0;
    std::uint32_t counterOffset = 0;
    // Keyed by the lower-cased name in Windows-1251.
    std::map<std::string, DebugScopeVariable> names;
};

// Keyed by the Windows-1251 bytes of the name, case kept.
template <class Entry> using DebugNameMap = std::map<std::string, Entry>;

struct DebugUnit {
    std::uint32_t index = 0;
    std::string name;
    std::map<std::uint32_t, DebugScope> scopes;
    std::optional<std::uint32_t> currentScope;
    DebugNameMap<DebugVariable> locals;
    DebugNameMap<DebugArray> arrays;
    DebugNameMap<DebugConstant> constants;
};

struct DebugGlobalVariable {
    std::string name;
    std::uint32_t type = 0;
};

struct DebugGlobalArray {
    std::string name;
    std::uint32_t type = 0;
    std::uint32_t count = 0;
};

using DebugVariableNames = std::set<std::string, win::AnsiLessNoCase>;
using DebugUnitVariables = std::map<std::string, DebugVariableNames, win::AnsiLessNoCase>;

class DebugInfoModel {
public:
    void AddUnit(std::string_view name);

    void AddTag(DebugTagKind kind);
    void AddTag(DebugTagKind kind, const std::string& text);
    // EnterUnit and EnterScope take the index of the unit or scope added last in place of the value.
    void AddTag(DebugTagKind kind, std::uint32_t value);
    // Attaches every pending tag to the new point.
    void CommitPoint(std::uint32_t position, std::uint32_t elemType, std::uint32_t elemNum);

    // Into the unit added last; a name already present keeps its first entry. Without a unit or an open scope
    // there is nothing to record into and the call does nothing.
    void AddLocalVariable(std::string_view name, std::uint32_t type, std::uint32_t offset);
    void AddLocalArray(std::string_view name, std::uint32_t type, std::uint32_t count, std::uint32_t offset);
    void AddLocalConstant(std::string_view name, const com::Variant& value);
    void OpenScope(std::uint32_t counterOffset);
    void AddScopeVariable(std::string_view name, std::uint32_t offset);

    void AddGlobalVariable(std::string_view name, std::uint32_t type);
    void AddGlobalArray(std::string_view name, std::uint32_t type, std::uint32_t count);
    void AddConstant(std::string_view name, const com::Variant& value);
    // Adds the names of the unit's variables (an entry for the unit even when there are none); a unit or a name there
    // already in other letters adds nothing.
    void AddUnitVariables(std::string_view unitName, const DebugVariableNames& variableNames);

    // Starts a program: empties everything, the project constants and unit variables included, so that a
    // program's file carries nothing of the programs translated before it.
    void Reset();
    // Replaces the file; file errors propagate.
    void Save(const std::string& fileName) const;

    const std::vector<DebugPoint>& Points() const { return points_; }
    const std::vector<DebugTag>& PendingTags() const { return pendingTags_; }
    const std::vector<DebugUnit>& Units() const { return units_; }
    const std::vector<DebugGlobalVariable>& GlobalVariables() const { return globalVariables_; }
    const std::vector<DebugGlobalArray>& GlobalArrays() const { return globalArrays_; }
    const std::vector<DebugConstant>& Constants() const { return constants_; }
    const DebugUnitVariables& UnitVariables() const { return unitVariables_; }

private:
    std::vector<DebugPoint> points_;
    std::vector<DebugTag> pendingTags_;
    std::vector<DebugUnit> units_;
    std::vector<DebugGlobalVariable> globalVariables_;
    std::vector<DebugGlobalArray> globalArrays_;
    std::vector<DebugConstant> constants_;
    DebugUnitVariables unitVariables_;
};

} // namespace codegen
