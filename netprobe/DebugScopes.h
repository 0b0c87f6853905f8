#pragma once
// The units and blocks open at the controller's position in the current program, and what a name means there: a
// variable with its protocol data type and address, an array, or a constant with its value.
//
// The stacks follow the items of the instructions the debugger stops at, and are rebuilt from the controller's
// position when either is empty. They refer into the debug information they were taken from; once that has been
// loaded again, the current program and both stacks are forgotten, as at construction.
//
// Names are matched after the ANSI lower-casing that the debug information applies to its names, so a name may
// arrive in any letter case. Addresses in the debug information count 16-bit words; the protocol's count bytes.

#include "netprobe/ProgramDebugInfos.h"
#include "platform/com/Variant.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace netprobe {

struct VariableLocation {
    std::uint8_t dataType = 0; // ProtocolDataType
    std::uint32_t address = 0;

    bool operator==(const VariableLocation&) const = default;
};

class DebugScopes {
public:
    // The controller's current position; none when the connection is down and cannot be restored, or the controller
    // does not answer (the query itself tells the user why).
    using PositionQuery = std::function<std::optional<ControllerPosition>()>;

    DebugScopes(const ProgramDebugInfos& infos, PositionQuery currentPosition);

    // Makes the program current when its debug information is known; an unknown number changes nothing.
    void SelectProgram(std::uint16_t program);
    const interpreter::DebugInfo* CurrentDebugInfo();
    std::uint16_t CurrentProgram();

    // Enters and leaves the units and blocks that the instruction's items name, in their order.
    void ApplyScopeItems(const interpreter::DebugPoint& instruction);
    // Rebuilds the stacks from the controller's position unless both hold something; true when both do.
    bool EnsureScopes();
    void ClearScopes();
    // The innermost unit last; one block list per entered unit.
    const std::vector<const interpreter::DebugUnit*>& UnitStack();
    const std::vector<std::vector<const interpreter::DebugScope*>>& BlockStack();

    // A variable of the open blocks (innermost list, first block first) or of the innermost unit. Block variables
    // carry no type in the file and are read as 16-bit integers.
    std::optional<VariableLocation> FindVariable(std::string_view name);
    std::optional<VariableLocation> FindArray(std::string_view name);
    // Global variables and arrays are addressed by name: only their data type is given.
    std::optional<std::uint8_t> FindGlobalVariable(std::string_view name);
    std::optional<std::uint8_t> FindGlobalArray(std::string_view name);
    std::optional<com::Variant> FindLocalConstant(std::string_view name);
    std::optional<com::Variant> FindGlobalConstant(std::string_view name);

    // The names the variable panes list; none when the scopes cannot be known (or, for the automatic variables,
    // when the innermost unit has no list under its exact name).
    std::optional<std::vector<std::string>> LocalVariables();
    std::optional<std::vector<std::string>> GlobalVariables();
    std::optional<std::vector<std::string>> AutomaticVariables();

private:
    void ForgetReplacedContent();
    const interpreter::DebugUnit* InnermostUnit();

    const ProgramDebugInfos& infos_;
    PositionQuery currentPosition_;
    std::uint64_t generation_;
    const interpreter::DebugInfo* currentDebugInfo_ = nullptr;
    std::uint16_t currentProgram_ = 0;
    std::vector<const interpreter::DebugUnit*> unitStack_;
    std::vector<std::vector<const interpreter::DebugScope*>> blockStack_;
};

} // namespace netprobe
