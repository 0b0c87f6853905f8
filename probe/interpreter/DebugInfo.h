#pragma once
// A program's debug information as the debugger reads it from the .deb file: the debug points by instruction
// ordinal, the units with their scopes, locals, arrays and constants, the program's globals, the project's
// constants and the names of the variables each unit uses. Names are lower-cased with the ANSI rules except
// the unit names and the names of the unit-variable lists, which keep their case. The local debugger orders
// and matches those lists without regard to case; the remote debugger by the bytes of their Windows-1251 text, so
// there a unit's list is found only under the unit's exact spelling.

#include "platform/com/Variant.h"
#include "platform/win/AnsiCompare.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace interpreter {

enum class DebugTagKind : std::uint32_t {
    SourceFile = 0x40001,
    EnterUnit = 0x20002,
    LeaveUnit = 0x10003,
    EnterScope = 0x20004,
    LeaveScope = 0x10005,
    CallSite = 0x10006,
};

struct DebugTag {
    std::uint32_t kind = 0;
    std::uint32_t value = 0; // for the kinds of class 0x20000
    std::string text;        // for the kinds of class 0x40000
};

struct DebugPoint {
    std::uint32_t position = 0, elemType = 0, elemNum = 0;
    std::vector<DebugTag> tags;
};

struct DebugVariable {
    std::string name;
    std::uint32_t type = 0, offset = 0;
};

struct DebugArray {
    std::string name;
    std::uint32_t type = 0, count = 0, offset = 0;
};

struct DebugConstant {
    std::string name;
    com::Variant value;
};

struct DebugScopeVariable {
    std::string name;
    std::uint32_t offset = 0;
};

struct DebugScope {
    std::uint32_t index = 0, counterOffset = 0;
    std::map<std::string, DebugScopeVariable> names;
};

struct DebugUnit {
    std::uint32_t index = 0;
    std::string name;
    std::map<std::uint32_t, DebugScope> scopes;
    std::map<std::string, DebugVariable> locals;
    std::map<std::string, DebugArray> arrays;
    std::map<std::string, DebugConstant> constants;
};

struct DebugGlobalVariable {
    std::string name;
    std::uint32_t type = 0;
};

struct DebugGlobalArray {
    std::string name;
    std::uint32_t type = 0, count = 0;
};

enum class UnitVariableOrder { IgnoreCase, Bytes };

struct UnitVariableLess {
    using is_transparent = void;
    UnitVariableOrder order = UnitVariableOrder::IgnoreCase;
    bool operator()(std::string_view left, std::string_view right) const;
};

class DebugInfo {
public:
    using NameSet = std::set<std::string, UnitVariableLess>;
    using UnitVariableMap = std::map<std::string, NameSet, UnitVariableLess>;

    explicit DebugInfo(UnitVariableOrder order = UnitVariableOrder::IgnoreCase)
        : unitVariables_(UnitVariableLess{order}) {}

    // Reads the file into the maps; file errors (a missing file, a read cut short) travel to the caller, and
    // what was read before stays.
    void Load(const std::string& fileName);

    const DebugPoint* FindPoint(std::uint32_t ordinal) const;
    const std::map<std::uint32_t, DebugPoint>& Points() const { return points_; }
    const DebugUnit* FindUnit(std::uint32_t index) const;
    const std::map<std::string, DebugConstant>& Constants() const { return constants_; }
    const std::map<std::string, DebugGlobalVariable>& GlobalVariables() const { return globalVariables_; }
    const std::map<std::string, DebugGlobalArray>& GlobalArrays() const { return globalArrays_; }
    const UnitVariableMap& UnitVariables() const { return unitVariables_; }

private:
    template <class File> void ReadPoints(File& file);
    template <class File> void ReadUnits(File& file);
    template <class File> void ReadGlobalVariables(File& file);
    template <class File> void ReadGlobalArrays(File& file);
    template <class File> void ReadConstants(File& file);
    template <class File> void ReadUnitVariables(File& file);

    std::map<std::uint32_t, DebugPoint> points_;
    std::map<std::uint32_t, DebugUnit> units_;
    std::map<std::string, DebugGlobalVariable> globalVariables_;
    std::map<std::string, DebugGlobalArray> globalArrays_;
    std::map<std::string, DebugConstant> constants_;
    UnitVariableMap unitVariables_;
};

} // namespace interpreter
