/*
 * Loads a database and a list of program files into interpreter workspaces that share their
 * variables, then executes the programs in list order, one instruction at a time; one pass over
 * all of them is a cycle. Execute, RunCycle and RunTo are the same loop, Advance, with different
 * stopping rules. Access to variables has two halves: a Place method checks the request and yields
 * an address with its size and traits, then Read or Write moves the bytes, so reading and writing
 * obey the same limits. Bad requests end in a ControllerRefusal with the error number for the
 * reply.
 */
#include "testing/ControllerRuntimePrograms.h"

#include "common/DbVarKind.h"
#include "common/RtsCode.h"
#include "platform/com/VarType.h"
#include "platform/win/CodePage.h"
#include "probe/interpreter/VLShelfMgrInt.h"
#include "probe/interpreter/ValueType.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace testing_peers {

namespace {

// Answers every lookup with "no such function", by number and by name alike, so the workspaces run
// without any function library.
class NoFunctionLibraries final : public interpreter::VLShelfMgrInt {
public:
    bool HasSystemFunction(std::uint32_t) const override { return false; }
    bool HasFunction(const std::string&) const override { return false; }
    void* GetSystemFunctionAddress(std::uint32_t) const override { return nullptr; }
    void* GetFunctionAddress(const std::string&) const override { return nullptr; }
};

// Has no state, so one constant object serves the workspaces of all instances; static storage
// keeps it alive longer than any of them.
const NoFunctionLibraries noLibraries;

// The language type of a protocol data type; refuses the codes that name none.
VARTYPE DataVarType(std::uint8_t dataType) {
    // Code 4 has no case and is refused like 0 or 9. Since 6 and 7 give the same type, a variable
    // can be read with one and written with the other.
    switch (dataType) {
    case 1:
        return VT_BOOL;
    case 2:
        return VT_I2;
    case 3:
        return VT_R4;
    case 5:
        return VT_I1;
    // The controller keeps 32-bit integers of either code alike.
    case 6:
    case 7:
        return VT_I4;
    case 8:
        return VT_R8;
    default:
        throw ControllerRefusal(netprotocol::errors::BadDataType, "data type " + std::to_string(dataType));
    }
}

// Translates the protocol's kind through the common prefix table, where a result of 0 means that
// no kind has this prefix.
common::DbVarKind SystemKind(std::uint8_t kind) {
    const common::DbVarKind found = common::DbVarKindOfPrefix(kind);
    if (found == 0) {
        throw ControllerRefusal(netprotocol::errors::BadSystemVariableType, "system kind " + std::to_string(kind));
    }
    return found;
}

// These codes are a numbering apart from the data types: 6 is a logical variable here but a 32-bit
// integer in DataVarType, so the two must not be mixed up.
std::uint32_t InternalKind(std::uint8_t kind) {
    switch (kind) {
    case 6:
        return interpreter::VLInternalDBInt::BoolKind;
    case 7:
        return interpreter::VLInternalDBInt::IntegerKind;
    case 8:
        return interpreter::VLInternalDBInt::RealKind;
    case 9:
        return interpreter::VLInternalDBInt::SecondTimerKind;
    case 10:
        return interpreter::VLInternalDBInt::MinuteTimerKind;
    case 11:
        return interpreter::VLInternalDBInt::HourTimerKind;
    default:
        throw ControllerRefusal(netprotocol::errors::BadInternalVariableType, "internal kind " + std::to_string(kind));
    }
}

bool IsLogical(VARTYPE type) {
    return type == VT_BOOL;
}

} // namespace

ControllerRuntimePrograms::ControllerRuntimePrograms(const std::string& databaseFolder,
                                                     const std::vector<std::string>& programPaths) {
    // Names the step under way, so that the handler below can say which file failed.
    std::string loading;
    try {
        // An empty path or an empty folder means running without a database. A path that does not
        // exist makes is_empty throw, which ends as a load failure too.
        if (!databaseFolder.empty() && !std::filesystem::is_empty(databaseFolder)) {
            loading = "database";
            database_.Load(databaseFolder);
        }
        for (const std::string& path : programPaths) {
            loading = std::filesystem::path(path).filename().string();
            // Each workspace gets the same database, internal variables and globals, which is how
            // one program sees the values another has set.
            programs_.push_back(
                std::make_unique<interpreter::VLWorkSpace>(true, &database_, &internal_, &globals_, &noLibraries));
            programs_.back()->LoadProgram(path, common::ControllerRts);
        }
        // A second pass, so that linking starts only when every program has been loaded.
        for (const auto& program : programs_) {
            loading = std::filesystem::path(program->GetName()).filename().string();
            program->LinkProgram();
        }
    } catch (const std::exception& error) {
        // Whatever the step threw becomes one refusal, with the file in front of the cause, as in
        // "a.out: cause". Since the constructor throws, no half-loaded object is left to the
        // caller.
        throw ControllerRefusal(netprotocol::errors::ProgramLoadFailed, loading + ": " + error.what());
    }
    // Puts the first program at its start, so that Current is valid from the beginning.
    Restart();
}

ControllerRuntimePrograms::~ControllerRuntimePrograms() = default;

// Program numbers are indexes into the load order and start at 0: with two programs, 0 and 1 pass
// and 2 is refused.
void ControllerRuntimePrograms::CheckProgram(std::uint16_t program) const {
    if (program >= programs_.size()) {
        throw ControllerRefusal(netprotocol::errors::NoProgram, "no program " + std::to_string(program));
    }
}

std::uint32_t ControllerRuntimePrograms::InstructionOf(std::uint16_t program) const {
    CheckProgram(program);
    // A negative ordinal is reported as instruction 0, since the protocol's number is unsigned.
    return static_cast<std::uint32_t>(std::max(programs_[program]->CurrentOrdinal(), 0));
}

// Uses the number as an index unchecked, so callers run CheckProgram first. With 11 starts the
// result is 10, and the valid instructions are 0 to 9.
std::uint32_t ControllerRuntimePrograms::InstructionCount(std::uint16_t program) const {
    // The workspace counts the end of the code as one more instruction start.
    const std::uint32_t starts = programs_[program]->GetInstructionCount();
    // The test for 0 keeps the unsigned subtraction from wrapping to a huge count.
    return starts > 0 ? starts - 1 : 0;
}

// With no programs loaded the default position is returned, because there is no workspace to ask.
ControllerRuntimePrograms::Position ControllerRuntimePrograms::Current() const {
    if (programs_.empty()) {
        return {};
    }
    const auto program = static_cast<std::uint16_t>(current_);
    return {program, InstructionOf(program)};
}

// Rewinds every program, not only the current one, and makes the first one current. Breakpoints
// and the cycle count stay. The stop returned has both flags false, even when a breakpoint lies on
// the first instruction.
ControllerRuntimePrograms::Stop ControllerRuntimePrograms::Restart() {
    for (const auto& program : programs_) {
        program->Restart();
    }
    current_ = 0;
    return {Current(), false, false};
}

// Executes one instruction of the current program and returns true only when that ended the cycle.
// There must be at least one program, since current_ is used as an index unchecked. With two
// programs, the end of program 0 makes program 1 current and returns false; the end of program 1
// closes the cycle and returns true with program 0 current again.
bool ControllerRuntimePrograms::ExecuteOne() {
    interpreter::VLWorkSpace& program = *programs_[current_];
    program.ExecuteInstruction();
    if (!program.IsEnded()) {
        return false;
    }
    if (current_ + 1 < programs_.size()) {
        // The increment comes first, so it is the next program that is put at its start, not the
        // one that has just ended.
        programs_[++current_]->Restart();
        return false;
    }
    // The timers are updated here alone, once per cycle after the last program, so all programs of
    // one cycle run between the same two updates.
    internal_.UpdateTimers();
    ++cycles_;
    Restart();
    return true;
}

// The loop behind every execution command. It stops at an enabled breakpoint, at the target when
// one is given, at the end of a cycle when asked to, or after limit instructions.
ControllerRuntimePrograms::Stop ControllerRuntimePrograms::Advance(std::uint64_t limit, const Position* target,
                                                                   bool stopAtCycleEnd) {
    Stop stop{Current(), false, false};
    // With no programs the body is not entered, which keeps ExecuteOne from indexing an empty
    // list.
    for (std::uint64_t executed = 0; executed < limit && !programs_.empty(); ++executed) {
        // The instruction runs before any stop is tested, so execution can leave a breakpoint or a
        // target on which it already stands.
        const bool wrapped = ExecuteOne();
        // Accumulated, so a step of many instructions still reports a cycle that ended halfway
        // through it.
        stop.cycleEnded = stop.cycleEnded || wrapped;
        stop.position = Current();
        stop.breakpoint = IsBreakPoint(stop.position);
        if (stop.breakpoint || (wrapped && stopAtCycleEnd) || (target != nullptr && stop.position == *target)) {
            break;
        }
    }
    return stop;
}

// A count of 0 is the command to go back to the start of the cycle. Any other count runs on across
// the end of a cycle: with 3 instructions left, a count of 5 executes 2 of the next cycle and
// reports cycleEnded, unless a breakpoint stops it earlier.
ControllerRuntimePrograms::Stop ControllerRuntimePrograms::Execute(std::uint32_t count) {
    if (count == 0) {
        return Restart();
    }
    return Advance(count, nullptr, false);
}

// Runs from the current position, which may be in the middle of a cycle, to the end of that cycle.
// The limit bounds a program that loops without ending.
ControllerRuntimePrograms::Stop ControllerRuntimePrograms::RunCycle(std::uint64_t limit) {
    return Advance(limit, nullptr, true);
}

// The target is checked before anything executes, so a refused request leaves the position
// unchanged.
ControllerRuntimePrograms::Stop ControllerRuntimePrograms::RunTo(Position target) {
    CheckProgram(target.program);
    if (target.instruction >= InstructionCount(target.program)) {
        throw ControllerRefusal(netprotocol::errors::BadInstructionNumber,
                                "no instruction " + std::to_string(target.instruction));
    }
    // Stopping at the cycle end means that a target already passed is not reached by this call: it
    // stops at the start of the next cycle, and a second call can go on from there.
    return Advance(RunLimit, &target, true);
}

void ControllerRuntimePrograms::InsertBreakPoint(Position at) {
    CheckProgram(at.program);
    if (at.instruction >= InstructionCount(at.program)) {
        throw ControllerRefusal(netprotocol::errors::BadInstructionNumber,
                                "no instruction " + std::to_string(at.instruction));
    }
    // Inserting at an existing breakpoint adds no second one, but enables it again if it was
    // disabled.
    breakpoints_[{at.program, at.instruction}] = true;
}

// Removing a breakpoint that does not exist is accepted silently, and so is an instruction number
// beyond the program; only the program number is checked.
void ControllerRuntimePrograms::RemoveBreakPoint(Position at) {
    CheckProgram(at.program);
    breakpoints_.erase({at.program, at.instruction});
}

void ControllerRuntimePrograms::RemoveAllBreakPoints(std::uint16_t program) {
    CheckProgram(program);
    // The map's key is the pair of program and instruction, so first.first is the program.
    std::erase_if(breakpoints_, [&](const auto& entry) { return entry.first.first == program; });
}

// Unlike removal, this refuses a position without a breakpoint; the subscript operator would have
// created one there.
void ControllerRuntimePrograms::EnableBreakPoint(Position at, bool enabled) {
    CheckProgram(at.program);
    const auto found = breakpoints_.find({at.program, at.instruction});
    if (found == breakpoints_.end()) {
        throw ControllerRefusal(netprotocol::errors::BadInstructionNumber,
                                "no breakpoint at " + std::to_string(at.instruction));
    }
    found->second = enabled;
}

// Changes only the breakpoints that exist; a program without any is no error.
void ControllerRuntimePrograms::EnableAllBreakPoints(std::uint16_t program, bool enabled) {
    CheckProgram(program);
    for (auto& [at, state] : breakpoints_) {
        if (at.first == program) {
            state = enabled;
        }
    }
}

// A disabled breakpoint stays in the map but counts as none here, so Advance runs over it.
bool ControllerRuntimePrograms::IsBreakPoint(Position at) const {
    const auto found = breakpoints_.find({at.program, at.instruction});
    return found != breakpoints_.end() && found->second;
}

// Returns a copy, so later execution does not change what the caller holds. A bit is returned as a
// byte of 0 or 1: for a byte of 0x24 and bit 5, the shift gives 1 and the mask keeps 1.
std::vector<std::uint8_t> ControllerRuntimePrograms::Read(const Place& place) {
    if (place.bit >= 0) {
        return {static_cast<std::uint8_t>((*place.address >> place.bit) & 1)};
    }
    return std::vector<std::uint8_t>(place.address, place.address + place.size);
}

// Each check comes before the first byte is stored, so a refused value changes nothing.
void ControllerRuntimePrograms::Write(const Place& place, const std::vector<std::uint8_t>& value) {
    if (place.readOnly) {
        throw ControllerRefusal(netprotocol::errors::DataFormat, "a text attribute is not written");
    }
    if (place.logical) {
        // A logical value arrives as the debugger's 16-bit word (or its one byte) and is kept as one byte, or
        // as one bit of a byte for a logical attribute.
        if (value.empty() || value.size() > 2) {
            throw ControllerRefusal(netprotocol::errors::DataFormat,
                                    "logical value of " + std::to_string(value.size()));
        }
        // Either byte of the word may carry the value, so 00 01 and 01 00 both mean true.
        const bool set = std::any_of(value.begin(), value.end(), [](std::uint8_t byte) { return byte != 0; });
        if (place.bit < 0) {
            *place.address = set ? 1 : 0;
            return;
        }
        // The other bits of the byte belong to other attributes or data and are kept: with bit 3
        // the mask is 0x08, so setting turns 0x05 into 0x0D and clearing turns it back.
        const auto mask = static_cast<std::uint8_t>(1u << place.bit);
        *place.address = static_cast<std::uint8_t>(set ? *place.address | mask : *place.address & ~mask);
        return;
    }
    // No widening or cutting takes place: a 2-byte value for a 4-byte variable is refused. The
    // copy below relies on this equality to stay within the variable.
    if (value.size() != place.size) {
        throw ControllerRefusal(netprotocol::errors::DataFormat, "value of " + std::to_string(value.size()) + " bytes");
    }
    std::memcpy(place.address, value.data(), value.size());
}

// Finds a variable in the program's local data, where address is a byte offset. With element set,
// address is the start of an array and index counts its elements.
ControllerRuntimePrograms::Place ControllerRuntimePrograms::LocalPlace(std::uint16_t program, std::uint8_t dataType,
                                                                       std::uint32_t address, std::uint32_t index,
                                                                       bool element) {
    CheckProgram(program);
    const VARTYPE type = DataVarType(dataType);
    interpreter::VLWorkSpace& workSpace = *programs_[program];
    const std::size_t size = interpreter::ValueAccessSize(type);
    const std::uint64_t bytes = workSpace.LocalDataBytes();
    std::uint64_t offset = address;
    if (element) {
        // The start is checked by itself so that a bad array address and a bad index are answered
        // with different error numbers.
        if (offset >= bytes) {
            throw ControllerRefusal(netprotocol::errors::LocalArrayAddressOutOfRange,
                                    "array address " + std::to_string(address));
        }
        // Elements are at least 2 bytes apart: a 1-byte element with index 3 in an array at 10
        // lies at 16, a 4-byte one at 22. The 64-bit arithmetic keeps a large index from wrapping
        // back into the data.
        offset += static_cast<std::uint64_t>(index) * std::max<std::uint32_t>(interpreter::ArrayElementSize(type), 2);
    }
    // The last byte counts, not just the first: 4 bytes at offset 98 of 100 would end at 102 and
    // are refused.
    if (offset + size > bytes) {
        throw ControllerRefusal(element ? netprotocol::errors::LocalArrayIndexOutOfRange
                                        : netprotocol::errors::LocalVariableAddressOutOfRange,
                                "local data ends at " + std::to_string(bytes));
    }
    return {workSpace.LocalData() + offset, size, IsLogical(type)};
}

// Finds a global by the debugger's name, converted to UTF-8 for the lookup.
ControllerRuntimePrograms::Place ControllerRuntimePrograms::GlobalPlace(std::uint8_t dataType, const std::string& name,
                                                                        std::uint32_t index, bool element) {
    const VARTYPE type = DataVarType(dataType);
    const interpreter::TypedValueArray* values = globals_.GetValues(win::OemToUtf8(name));
    // A plain variable must have exactly one value, so an array asked for without an index is
    // answered as an unknown variable. The reverse is allowed: a single value can be read as
    // element 0.
    if (values == nullptr || (!element && values->GetCount() != 1)) {
        throw ControllerRefusal(element ? netprotocol::errors::NoGlobalArray : netprotocol::errors::NoGlobalVariable,
                                "no global " + win::OemToUtf8(name));
    }
    // The type must match exactly, because the debugger would otherwise take the bytes for another
    // format.
    if (values->GetType() != type) {
        throw ControllerRefusal(netprotocol::errors::BadDataType,
                                "global of type " + std::to_string(values->GetType()));
    }
    if (index >= values->GetCount()) {
        throw ControllerRefusal(netprotocol::errors::GlobalArrayIndexOutOfRange, "index " + std::to_string(index));
    }
    return {values->GetElement(index), interpreter::ValueAccessSize(type), IsLogical(type)};
}

// OwnValue in place of an attribute number selects the variable's value itself; any other number
// is looked up in the attribute table.
ControllerRuntimePrograms::Place ControllerRuntimePrograms::SystemPlace(std::uint8_t kind, std::uint16_t number,
                                                                        std::uint16_t attribute) {
    const common::DbVarKind dbKind = SystemKind(kind);
    if (attribute != OwnValue) {
        return AttributePlace(dbKind, number, attribute);
    }
    // Existence is asked first, and GetValue2 is called only for a number that exists. A null from
    // either way ends in the same refusal.
    auto* value =
        static_cast<std::uint8_t*>(database_.Exists(dbKind, number) ? database_.GetValue2(dbKind, number) : nullptr);
    if (value == nullptr) {
        throw ControllerRefusal(netprotocol::errors::SystemVariableNumberOutOfRange,
                                "no system variable " + std::to_string(number));
    }
    // Discrete inputs and outputs are one logical byte; the values of all other kinds are handled
    // as 4 bytes.
    const bool logical = dbKind == common::DbVarDiscreteInput || dbKind == common::DbVarDiscreteOutput;
    return {value, logical ? 1u : 4u, logical};
}

// Finds a field inside the variable's database record, using the type, offset and bit given by the
// attribute table of a library that is loaded on first use.
ControllerRuntimePrograms::Place ControllerRuntimePrograms::AttributePlace(common::DbVarKind kind, std::uint16_t number,
                                                                           std::uint16_t attribute) {
    if (!attributesLoaded_) {
        // Set before the attempt, so a failed load is not repeated; later requests go straight to
        // the refusal below.
        attributesLoaded_ = true;
        try {
            // The library is held in a member and not in a local, because the table obtained from
            // it is used by later calls.
            attributeLibrary_ = common::DllLoad(VLTagMetaLibrary);
            attributes_ =
                reinterpret_cast<GetVarAttrInfoFunction>(attributeLibrary_.GetProc(GetControllerDbVarAttrInfoName))();
        } catch (const common::DllLoad::Error&) {
            attributes_ = nullptr;
        }
    }
    if (attributes_ == nullptr) {
        throw ControllerRefusal(netprotocol::errors::NotImplemented, "no attribute table");
    }
    std::uint8_t* record = database_.Exists(kind, number) ? database_.GetRecord(kind, number) : nullptr;
    if (record == nullptr) {
        throw ControllerRefusal(netprotocol::errors::SystemVariableNumberOutOfRange,
                                "no system variable " + std::to_string(number));
    }
    const auto type = static_cast<VARTYPE>(attributes_->GetType(static_cast<std::int32_t>(kind), attribute));
    const std::int64_t offset = attributes_->GetOffset(static_cast<std::int32_t>(kind), attribute);
    const std::int64_t recordSize = database_.RecordSize(kind);
    // Text and logical attributes need at least one byte in the record; the real length of a text
    // is measured further down.
    const std::size_t size = type == VT_BSTR || type == VT_BOOL ? 1 : interpreter::ValueAccessSize(type);
    const bool known =
        type == VT_I2 || type == VT_I4 || type == VT_R4 || type == VT_UI1 || type == VT_BOOL || type == VT_BSTR;
    // The offset comes from the library and the record size from the database, so they are checked
    // against each other: 4 bytes at offset 30 of a 32-byte record are refused.
    if (!known || offset < 0 || offset + static_cast<std::int64_t>(size) > recordSize) {
        throw ControllerRefusal(netprotocol::errors::SystemVariableNumberOutOfRange,
                                "no attribute " + std::to_string(attribute));
    }
    std::uint8_t* field = record + offset;
    if (type == VT_BSTR) {
        // The text ends at its NUL or, without one, at the end of the record: at offset 10 of 26
        // bytes at most 16 are read. The last flag marks it read-only, which Write refuses.
        const std::size_t room = static_cast<std::size_t>(recordSize - offset);
        return {field, strnlen(reinterpret_cast<const char*>(field), room), false, -1, true};
    }
    if (type == VT_BOOL) {
        // The mask keeps the bit number within 0 to 7, as Read and Write shift within a single
        // byte.
        return {field, 1, true, attributes_->GetShift(static_cast<std::int32_t>(kind), attribute) & 7};
    }
    return {field, size, false};
}

// Internal variables are numbered from 1, unlike programs and instructions: with a count of 8,
// numbers 1 to 8 are valid and 0 is refused.
ControllerRuntimePrograms::Place ControllerRuntimePrograms::InternalPlace(std::uint8_t kind, std::uint16_t number) {
    const std::uint32_t internalKind = InternalKind(kind);
    if (number == 0 || number > internal_.Count(internalKind)) {
        throw ControllerRefusal(netprotocol::errors::InternalVariableNumberOutOfRange,
                                "no internal variable " + std::to_string(number));
    }
    std::uint32_t vartype = 0;
    auto* value = static_cast<std::uint8_t*>(internal_.GetVariable(internalKind, number, vartype));
    const bool logical = internalKind == interpreter::VLInternalDBInt::BoolKind;
    // Logical variables take 1 byte and integers 2; reals and the three timer kinds take 4.
    return {value, logical ? 1u : internalKind == interpreter::VLInternalDBInt::IntegerKind ? 2u : 4u, logical};
}

std::vector<std::uint8_t> ControllerRuntimePrograms::ReadLocal(std::uint16_t program, std::uint8_t dataType,
                                                               std::uint32_t address) {
    // Index 0 with element false selects the checks for a single variable, so a bad address is
    // reported as a variable's and not as an array's.
    return Read(LocalPlace(program, dataType, address, 0, false));
}

void ControllerRuntimePrograms::WriteLocal(std::uint16_t program, std::uint8_t dataType, std::uint32_t address,
                                           const std::vector<std::uint8_t>& value) {
    Write(LocalPlace(program, dataType, address, 0, false), value);
}

std::vector<std::uint8_t> ControllerRuntimePrograms::ReadLocalElement(std::uint16_t program, std::uint8_t dataType,
                                                                      std::uint32_t address, std::uint32_t index) {
    return Read(LocalPlace(program, dataType, address, index, true));
}

void ControllerRuntimePrograms::WriteLocalElement(std::uint16_t program, std::uint8_t dataType, std::uint32_t address,
                                                  std::uint32_t index, const std::vector<std::uint8_t>& value) {
    Write(LocalPlace(program, dataType, address, index, true), value);
}

std::vector<std::uint8_t> ControllerRuntimePrograms::ReadGlobal(std::uint8_t dataType, const std::string& name) {
    return Read(GlobalPlace(dataType, name, 0, false));
}

void ControllerRuntimePrograms::WriteGlobal(std::uint8_t dataType, const std::string& name,
                                            const std::vector<std::uint8_t>& value) {
    // The place is found before Write runs, so an unknown name or a wrong type is refused ahead of
    // a wrong value size.
    Write(GlobalPlace(dataType, name, 0, false), value);
}

std::vector<std::uint8_t> ControllerRuntimePrograms::ReadGlobalElement(std::uint8_t dataType, const std::string& name,
                                                                       std::uint32_t index) {
    return Read(GlobalPlace(dataType, name, index, true));
}

void ControllerRuntimePrograms::WriteGlobalElement(std::uint8_t dataType, const std::string& name, std::uint32_t index,
                                                   const std::vector<std::uint8_t>& value) {
    Write(GlobalPlace(dataType, name, index, true), value);
}

std::vector<std::uint8_t> ControllerRuntimePrograms::ReadSystem(std::uint8_t kind, std::uint16_t number,
                                                                std::uint16_t attribute) {
    return Read(SystemPlace(kind, number, attribute));
}

void ControllerRuntimePrograms::WriteSystem(std::uint8_t kind, std::uint16_t number, std::uint16_t attribute,
                                            const std::vector<std::uint8_t>& value) {
    const Place place = SystemPlace(kind, number, attribute);
    Write(place, value);
    // An own value goes to the channel's input too, so that the programs and the next read see it.
    if (attribute == OwnValue) {
        // Copies from the place just written and not from the argument, so a logical value of 00
        // 01 arrives as the single byte 1. The number is known to exist, since SystemPlace has
        // already refused any other.
        std::memcpy(database_.GetValue(SystemKind(kind), number), place.address, place.size);
    }
}

std::vector<std::uint8_t> ControllerRuntimePrograms::ReadInternal(std::uint8_t kind, std::uint16_t number) {
    return Read(InternalPlace(kind, number));
}

void ControllerRuntimePrograms::WriteInternal(std::uint8_t kind, std::uint16_t number,
                                              const std::vector<std::uint8_t>& value) {
    // The value must have the size given by the kind, for instance 2 bytes for an integer and 4
    // for a timer; a logical one may have 1 or 2.
    Write(InternalPlace(kind, number), value);
}

} // namespace testing_peers
