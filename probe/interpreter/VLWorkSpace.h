#pragma once
// One loaded program: its code in memory form, its local data area, the program counter and the end flag of
// the current cycle, and the links to the shared services its operands and calls reach.
//
// Memory form: one 64-bit word per code word of the instruction set's layout (the instruction code, or a fused
// code of FusedCode.h that keeps it, then one word per operand); an operand word holds the value's address, an operand
// object, or for a text a checked DirectString; a jump word holds the code-word index of its target; a call's entry
// word holds its prepared CallSite. Return addresses of GOSUB are instruction ordinals, stored as 32-bit numbers in the
// local slot.
//
// Loading checks everything a file says against the tables it refers to (data area, range table, global
// names, jump targets, slots, operand forms), so a damaged file is refused with DamagedFileError and nothing
// that runs can reach outside the program's storage. What a program does wrong while it runs (a division by
// zero, an index out of range) is a RuntimeFaults fault with a defined result.

#include "common/VLSystemDBInt.h"
#include "probe/interpreter/CallSite.h"
#include "probe/interpreter/CodeFlow.h"
#include "probe/interpreter/OperandBase.h"
#include "probe/interpreter/RuntimeFaults.h"
#include "probe/interpreter/SimpleStringOperand.h"
#include "probe/interpreter/VLGlobalDB.h"
#include "probe/interpreter/VLInternalDBInt.h"
#include "probe/interpreter/VLShelfMgrInt.h"

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace interpreter {

class ByteReader;

// A text operand in direct form: the address of a StringValue and the room for its text that the storage
// really has, whatever the capacity word says.
struct DirectString {
    std::uint8_t* storage;
    std::uint32_t room;
};

union CodeWord {
    std::uint64_t number;
    void* address;
    OperandBase* operand;
    SimpleStringOperand* text;
    DirectString* string;
    CallSite* call;
};

class VLWorkSpace {
public:
    class Error : public std::runtime_error {
    public:
        Error(std::string program_, const std::string& what)
            : std::runtime_error(program_ + ": " + what), program(std::move(program_)) {}
        std::string program;
    };
    class UnknownRtsTypeError : public Error {
    public:
        UnknownRtsTypeError(std::string program, std::uint32_t fileCode_, std::uint32_t expected_);
        std::uint32_t fileCode, expected;
    };
    class UnknownTicCodeError : public Error {
    public:
        UnknownTicCodeError(std::string program, std::uint32_t code_);
        std::uint32_t code;
    };
    class UnknownOpCodeError : public Error {
    public:
        UnknownOpCodeError(std::string program, std::uint32_t code_);
        std::uint32_t code;
    };
    class VariableNotFoundError : public Error {
    public:
        VariableNotFoundError(std::string program, std::uint32_t kind_, std::uint32_t number_);
        std::uint32_t kind, number;
    };
    class SystemFunctionNotFoundError : public Error {
    public:
        SystemFunctionNotFoundError(std::string program, std::uint32_t number_);
        std::uint32_t number;
    };
    class UserFunctionNotFoundError : public Error {
    public:
        UserFunctionNotFoundError(std::string program, std::string function_);
        std::string function;
    };
    // A count, index, offset, jump target, slot or operand form that does not fit the program's tables.
    class DamagedFileError : public Error {
    public:
        using Error::Error;
    };

    VLWorkSpace(bool controllerMode, common::VLSystemDBInt* systemDB, VLInternalDBInt* internalDB, VLGlobalDB* globalDB,
                const VLShelfMgrInt* libraryManager);
    virtual ~VLWorkSpace();
    VLWorkSpace(const VLWorkSpace&) = delete;
    VLWorkSpace& operator=(const VLWorkSpace&) = delete;

    // First pass: the file's head, local data, ranges and globals, and a check of every instruction.
    void LoadProgram(const std::string& path, std::uint32_t expectedRtsCode);
    // Second pass: the memory form. Linking again releases the previous code first.
    void LinkProgram();

    // The most jumps (calls and returns among them) one cycle takes: the jump that reaches it ends the cycle with the
    // fault of a cycle that does not end. Ten to thirty times the jumps of the benchmarks' loops of nine million turns,
    // a tenth of a second at least of the fastest code; a sound program's cycle takes a few hundred.
    static constexpr std::uint64_t CycleJumpLimit = std::uint64_t{1} << 28;
    // The most hand-overs with a fault pending that one cycle makes. Each costs whoever runs the program (a notice
    // told, a position looked up) far more than a jump costs the run, so each takes this share of the cycle's jumps:
    // a program that meets a fault it cannot leave ends its cycle after so many, however few jumps it takes between.
    static constexpr std::uint64_t FaultHandOverLimit = 1024;

    void Restart();
    // Asks the processor for the first lines of the code and of the local data, so that a caller that runs many
    // programs in turn has the next one's fetched while it runs the one before.
    void Prefetch() const;
    void ExecuteInstruction();
    // Executes until END, or until a fault ends the cycle, or `limit` instructions have run; the number run.
    std::uint64_t RunCycle(std::uint64_t limit = UINT64_MAX);
    // Counts a run that stopped with a fault pending against the cycle's bound (see FaultHandOverLimit); the one that
    // reaches it ends the cycle with the fault of a cycle that does not end, in place of the pending one.
    void CountFaultHandOver();
    bool IsEnded() const { return ended_; }
    // The ordinal of the instruction at the program counter, -1 when it points at no instruction.
    std::int32_t CurrentOrdinal() const;
    // The ordinal of the instruction whose code word that is (a fault's word, for one), -1 for any other word.
    std::int32_t OrdinalAt(std::size_t word) const;
    void ReleaseOperands();

    const std::string& GetName() const { return name_; }
    std::uint32_t GetCodeSize() const { return codeSize_; }
    std::uint32_t GetInstructionCount() const { return instructionCount_; }
    std::uint32_t GetJumpCount() const { return jumpCount_; }
    // Whether the code words outgrow a first-level data cache: the joined runs then ask for them ahead of the dispatch.
    bool StreamsCode() const;
    // The code word the instruction with that ordinal begins with, as linking left it: which joined code (FusedCode.h)
    // the instruction starts, if any. Zero for no instruction.
    std::uint64_t LinkedCodeWord(std::uint32_t ordinal) const;
    std::uint8_t* LocalData() {
        return localData_.empty() ? nullptr : reinterpret_cast<std::uint8_t*>(localData_.data());
    }
    std::size_t LocalDataBytes() const { return localData_.size() * 2; }
    // The text a Стр cell of the local data area stands for: the storage the cell refers to (set up on first use,
    // for a variable the code does not reach), or the text stored in place from the cell on; empty when it holds
    // neither, which a text written to it leaves as it is.
    std::string_view LocalText(const std::uint8_t* cell);
    void SetLocalText(const std::uint8_t* cell, std::string_view text);
    // The byte offsets of the cells whose texts are kept apart from the local data area, as a variable's are.
    std::vector<std::size_t> KeptTextCells() const;
    RowMap* UsedVariables(common::DbVarKind kind);
    RuntimeFaults& Faults() { return faults_; }
    bool IsControllerMode() const { return controllerMode_; }

protected:
    // Where a debug run looks after each instruction: one mark per code word and one for the end of the code.
    // A run that passes points keeps the scopes that the scope points it passed entered and left, for the
    // debugger to apply when the run ends.
    struct PointStops {
        static constexpr std::uint8_t Pass = 1;       // a debug point where nothing happens but the position
        static constexpr std::uint8_t Stop = 2;       // a debug point where every run stops
        static constexpr std::uint8_t EnterScope = 3; // a point whose one event is entering a scope
        static constexpr std::uint8_t LeaveScope = 4; // a point whose one event is leaving the innermost scope
        static constexpr std::uint8_t Apply = 5;      // a point whose events PassPoint applies as the run passes it
        static constexpr std::size_t NoWord = SIZE_MAX;
        static constexpr std::size_t ScopeRoom = 64;
        const std::uint8_t* marks = nullptr;
        // When set, the run passes all but Stop points, unless a fault is pending or a stop has been requested.
        bool passing = false;
        bool stopRequested = false;
        // When set besides `passing` (no mark is Stop), the run executes as the kernel's whole cycle and looks at no
        // point: where it ends, hands over or stops, TakeUnwatchedState takes what the points it passed made of the
        // state from where it is. It hands over to a watched run at a fault, a requested stop, or a jump whose word is
        // marked in `leaveAt` once the cycle's jumps left come down to `jumpsKept`.
        bool unwatched = false;
        const std::uint8_t* leaveAt = nullptr;
        std::uint64_t jumpsKept = 0;
        // Where an unwatched run ended: the program counter, the target of the last jump it took and that jump's word
        // (NoWord when it took none: the target is then the word after the start).
        std::size_t stoppedAt = NoWord, landing = NoWord, jumper = NoWord;
        // Set when an unwatched run hands over to a watched one, which looks first at the point where it starts.
        bool lookFirst = false;
        // What the run found: the last point it passed, and whether it stopped at a point.
        std::size_t passedWord = NoWord;
        bool atPoint = false;
        // The scopes left that had been entered before the run, then the words of the scope points whose scopes
        // the run entered and has not left.
        std::size_t scopesLeft = 0;
        std::size_t scopesEntered = 0;
        std::array<std::size_t, ScopeRoom> enteredAt{};
    };
    // Executes until a point where `stops` says to stop, the end of the cycle, or `limit` instructions after the
    // start or the last point passed; false when the limit ran out.
    bool RunToPoint(std::uint64_t limit, PointStops& stops);
    // Applies the events of the Apply point at `word` that a run passes, after the scopes it passed before, and
    // sets the marks the run looks at from there on. A workspace without debug information marks no such point.
    virtual void PassPoint(std::size_t word, PointStops& stops);
    // Sets the debug state from where an unwatched run ended (see PointStops::unwatched), with the last point it
    // passed, and the marks the run looks at from there on.
    virtual void TakeUnwatchedState(PointStops& stops);
    // Called when the program has been linked (again).
    virtual void Linked() {}
    // The instructions in their order.
    std::vector<CodeFlow> Flows();
    std::size_t CodeWordCount() const;
    // The first code word of the instruction with that ordinal; PointStops::NoWord for no instruction.
    std::size_t WordOfOrdinal(std::uint32_t ordinal) const;

private:
    struct LinkedCode;
    struct Resolved;
    class Decoder;

    std::unique_ptr<LinkedCode> Decode();
    // The text storage a Стр variable's cell refers to, set up empty on first use. A variable's cell is too small
    // for a text, so the text is kept here, one per cell, as long as the program's data (a new link of the code
    // finds the texts the program left).
    std::uint8_t* CellText(std::size_t byteOffset);
    // Whether a Стр cell with `room` bytes of the area from it on refers to kept storage rather than holding a
    // text in place: it cannot hold a text's head, or holds no capacity.
    static bool RefersToText(const std::uint8_t* cell, std::size_t room);
    static constexpr std::size_t TextCellSize = 4;
    // The storage of the text a cell stands for (see LocalText) and the room its text has; none when it holds none.
    DirectString CellStorage(const std::uint8_t* cell);
    std::size_t SystemCount(common::DbVarKind kind);
    void RegisterSystemVariable(common::DbVarKind kind, std::uint32_t number);
    // How a run executes: each instruction alone (a step, a run with a limit), each alone looking at the point
    // marks after it, or the fused sequences joined with no look at the points: the kernel's whole cycle, or a debug
    // run's (unwatched), which hands over at a fault or a requested stop (see PointStops).
    enum class Run { Single, Watched, Unwatched, Whole };
    // Where a joined run finds the code words: in the first-level data cache, or further away (StreamsCode).
    enum class Reach { Cached, Streamed };
    // A function of its own for each kind of run: its dispatch jumps through a table of the addresses of its codes,
    // which GCC does not inline.
    template <Run run, Reach reach = Reach::Cached>
    [[gnu::noinline]] std::uint64_t Execute(std::uint64_t limit, PointStops* stops);
    // Records the fault of a cycle that took its last jump, at the jumping instruction's word; true.
    [[gnu::cold, gnu::noinline]] bool StopEndlessCycle(std::size_t word);

    std::string name_;
    std::unique_ptr<LinkedCode> code_;
    std::map<std::size_t, std::unique_ptr<std::uint8_t[]>> cellTexts_;
    std::uint32_t codeSize_ = 0;
    std::uint32_t instructionCount_ = 0;
    std::uint32_t jumpCount_ = 0;
    std::size_t pc_ = 0;
    bool ended_ = false;
    // The jumps the cycle may still take (see CycleJumpLimit).
    std::uint64_t jumpsLeft_ = CycleJumpLimit;
    common::VLSystemDBInt* systemDB_;
    VLInternalDBInt* internalDB_;
    VLGlobalDB* globalDB_;
    const VLShelfMgrInt* libraryManager_;
    std::vector<std::uint16_t> localData_;
    std::map<common::DbVarKind, RowMap> usedVariables_;
    std::map<common::DbVarKind, std::size_t> systemCounts_;
    bool controllerMode_;
    std::vector<std::string> globalNames_;
    // From the first pass: the instruction section and the range table, kept for linking.
    std::vector<std::uint8_t> codeSection_;
    struct Range {
        std::uint32_t number, first, count;
    };
    std::vector<Range> ranges_;
    std::uint32_t rtsCode_ = 0;
    RuntimeFaults faults_;
};

} // namespace interpreter
