#pragma once
// The debug information of the programs loaded into the controller: one .deb file per program of the load list,
// under the number the controller gives the program (its place in the list, from 0). Turns the controller's
// positions (program, instruction address) into source positions and source elements into instruction addresses.
// Addresses of instructions are the controller's own; the variable addresses of the files are in 16-bit words.

#include "probe/interpreter/DebugInfo.h"

#include <cstdint>
#include <map>
#include <optional>
#include <ranges>
#include <string>
#include <vector>

namespace netprobe {

struct ControllerPosition {
    std::uint16_t program = 0;
    std::uint32_t address = 0;

    bool operator==(const ControllerPosition&) const = default;
};

struct SourcePosition {
    std::string file;
    std::uint32_t elemType = 0;
    std::uint32_t elemNum = 0;

    bool operator==(const SourcePosition&) const = default;
};

class ProgramDebugInfos {
public:
    // Replaces the whole content with the .deb files beside the programs, in list order. False when a file cannot
    // be opened or ends inside a value; then no program keeps debug information.
    bool LoadDebugInfo(const std::vector<std::string>& programPaths);
    // The program's path with its extension replaced by ".deb", or ".deb" appended when it has none.
    static std::string DebFileName(const std::string& programPath);

    // Counts the loads, so that what refers into the content knows when it has been replaced.
    std::uint64_t Generation() const { return generation_; }
    const interpreter::DebugInfo* Find(std::uint16_t program) const;
    bool Empty() const { return debugInfos_.empty(); }

    // The lowest instruction address of the program; none for an unknown program or one without instructions.
    std::optional<std::uint32_t> FirstInstruction(std::uint16_t program) const;
    // True when there is no program, or the first program has a single instruction record: a step then runs a
    // whole cycle.
    bool NothingToStep() const;
    const interpreter::DebugPoint* FindInstruction(std::uint16_t program, std::uint32_t address) const;
    using RecordWalk = std::ranges::subrange<std::map<std::uint32_t, interpreter::DebugPoint>::const_reverse_iterator>;
    // The records from the one at exactly the address (address 0: the program's first record) back to the first;
    // empty when there is no record at the address.
    static RecordWalk WalkBackFrom(const interpreter::DebugInfo& info, std::uint32_t address);
    static bool IsCallSite(const interpreter::DebugPoint& instruction);

    // The source file of the nearest record at or before the address that names one, and the element of the
    // record at the address; none when the program, the record or a file before it is missing.
    std::optional<SourcePosition> GetSourcePosition(std::uint16_t program, std::uint32_t address) const;
    // For each program in ascending number, the first instruction of the element, if it has one. The file name
    // is compared exactly as stored, letter case included.
    std::vector<ControllerPosition> FindElementInstructions(const std::string& file, std::uint32_t elemType,
                                                            std::uint32_t elemNum) const;

private:
    std::map<std::uint16_t, interpreter::DebugInfo> debugInfos_;
    std::uint64_t generation_ = 0;
};

} // namespace netprobe
