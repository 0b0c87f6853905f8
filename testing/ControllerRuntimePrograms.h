#pragma once
// The programs of one run-time environment as the controller executes them: loaded from code files over the
// controller database, run instruction by instruction in load order, program after program, one cycle after
// the other. A position is (program number, instruction ordinal) of the next instruction to execute; after
// the last program's end the cycle wraps to (0, 0), where the next cycle starts. Execution stops on arriving
// at an enabled breakpoint. Program variables are reached by byte address in the program's local data, globals
// by name, system and internal variables by the protocol's kind codes, all as raw bytes.
//
// Function libraries are not loaded: a program that calls a library function does not load.

#include "common/DllLoad.h"
#include "common/VLControllerDB.h"
#include "interfaces/VarAttrInfo.h"
#include "probe/interpreter/VLGlobalDB.h"
#include "probe/interpreter/VLInternalDB.h"
#include "probe/interpreter/VLWorkSpace.h"
#include "testing/ControllerRuntimeErrors.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace testing_peers {

class ControllerRuntimePrograms {
public:
    // Instructions one run command may execute before it gives up, so that a program looping inside one cycle
    // cannot hang the controller.
    static constexpr std::uint64_t RunLimit = 100000000;
    static constexpr std::uint16_t OwnValue = 0xFFFF;

    struct Position {
        std::uint16_t program = 0;
        std::uint32_t instruction = 0;
        bool operator==(const Position&) const = default;
    };
    struct Stop {
        Position position;
        bool breakpoint = false;
        bool cycleEnded = false; // the cycle wrapped on the way
    };

    // Loads and links the programs (paths without ".out") over the database folder's files; an empty folder
    // name means no database. Refuses with ProgramLoadFailed, naming the cause.
    ControllerRuntimePrograms(const std::string& databaseFolder, const std::vector<std::string>& programPaths);
    ~ControllerRuntimePrograms();
    ControllerRuntimePrograms(const ControllerRuntimePrograms&) = delete;
    ControllerRuntimePrograms& operator=(const ControllerRuntimePrograms&) = delete;

    std::size_t Count() const { return programs_.size(); }
    std::uint64_t Cycles() const { return cycles_; }
    // Refuses a number of no program.
    void CheckProgram(std::uint16_t program) const;
    Position Current() const;
    std::uint32_t InstructionOf(std::uint16_t program) const;

    // Every program back to its first instruction, the position (0, 0).
    Stop Restart();
    Stop Execute(std::uint32_t count);
    Stop RunCycle(std::uint64_t limit = RunLimit);
    Stop RunTo(Position target);

    void InsertBreakPoint(Position at);
    void RemoveBreakPoint(Position at);
    void RemoveAllBreakPoints(std::uint16_t program);
    void EnableBreakPoint(Position at, bool enabled);
    void EnableAllBreakPoints(std::uint16_t program, bool enabled);
    bool IsBreakPoint(Position at) const;

    std::vector<std::uint8_t> ReadLocal(std::uint16_t program, std::uint8_t dataType, std::uint32_t address);
    void WriteLocal(std::uint16_t program, std::uint8_t dataType, std::uint32_t address,
                    const std::vector<std::uint8_t>& value);
    std::vector<std::uint8_t> ReadLocalElement(std::uint16_t program, std::uint8_t dataType, std::uint32_t address,
                                               std::uint32_t index);
    void WriteLocalElement(std::uint16_t program, std::uint8_t dataType, std::uint32_t address, std::uint32_t index,
                           const std::vector<std::uint8_t>& value);
    // Names in the OEM code page.
    std::vector<std::uint8_t> ReadGlobal(std::uint8_t dataType, const std::string& name);
    void WriteGlobal(std::uint8_t dataType, const std::string& name, const std::vector<std::uint8_t>& value);
    std::vector<std::uint8_t> ReadGlobalElement(std::uint8_t dataType, const std::string& name, std::uint32_t index);
    void WriteGlobalElement(std::uint8_t dataType, const std::string& name, std::uint32_t index,
                            const std::vector<std::uint8_t>& value);
    // Kinds 1 to 5: the variable's own value (attribute 0xFFFF), or an attribute of its record where the
    // controller attribute table of VLTagMeta places it; text attributes are read only.
    std::vector<std::uint8_t> ReadSystem(std::uint8_t kind, std::uint16_t number, std::uint16_t attribute);
    void WriteSystem(std::uint8_t kind, std::uint16_t number, std::uint16_t attribute,
                     const std::vector<std::uint8_t>& value);
    // Kinds 6 to 11.
    std::vector<std::uint8_t> ReadInternal(std::uint8_t kind, std::uint16_t number);
    void WriteInternal(std::uint8_t kind, std::uint16_t number, const std::vector<std::uint8_t>& value);

private:
    // Where a value lives and how many bytes it has.
    struct Place {
        std::uint8_t* address;
        std::size_t size;
        bool logical;
        int bit = -1;          // a logical attribute: its bit of the byte
        bool readOnly = false; // a text attribute
    };
    std::uint32_t InstructionCount(std::uint16_t program) const;
    Stop Advance(std::uint64_t limit, const Position* target, bool stopAtCycleEnd);
    // Executes one instruction; true when it ended the cycle.
    bool ExecuteOne();
    Place LocalPlace(std::uint16_t program, std::uint8_t dataType, std::uint32_t address, std::uint32_t index,
                     bool element);
    Place GlobalPlace(std::uint8_t dataType, const std::string& name, std::uint32_t index, bool element);
    // The value the programs read; a write goes to the value they write as well.
    Place SystemPlace(std::uint8_t kind, std::uint16_t number, std::uint16_t attribute);
    Place AttributePlace(common::DbVarKind kind, std::uint16_t number, std::uint16_t attribute);
    Place InternalPlace(std::uint8_t kind, std::uint16_t number);
    static std::vector<std::uint8_t> Read(const Place& place);
    static void Write(const Place& place, const std::vector<std::uint8_t>& value);

    common::VLControllerDB database_;
    interpreter::VLInternalDB internal_;
    interpreter::VLGlobalDB globals_;
    std::vector<std::unique_ptr<interpreter::VLWorkSpace>> programs_;
    std::size_t current_ = 0;
    std::uint64_t cycles_ = 0;
    std::map<std::pair<std::uint16_t, std::uint32_t>, bool> breakpoints_;
    // Loaded at the first attribute asked for; null when VLTagMeta or its table is missing.
    common::DllLoad attributeLibrary_;
    const VLTagMeta* attributes_ = nullptr;
    bool attributesLoaded_ = false;
};

} // namespace testing_peers
