// Turning the instruction section into the memory form: every instruction and operand is read, checked
// against the program's tables and resolved into an address, an operand object or a call site. Both passes
// of the loader run this: the first to check the file, the second to build the code that runs.

#include "common/InstructionSet.h"
#include "common/RtsCode.h"
#include "probe/interpreter/BuiltinFunctionRegistry.h"
#include "probe/interpreter/ByteReader.h"
#include "probe/interpreter/FusedCode.h"
#include "probe/interpreter/StringValue.h"
#include "probe/interpreter/VLWorkSpace.h"
#include "probe/interpreter/VLWorkSpaceLinkedCode.h"
#include "probe/interpreter/ValueType.h"

namespace interpreter {

namespace {

// Indexed by (operandCode - 1) / 4, as each kind owns four consecutive operand codes from 1 on:
// code 7 gives 6 / 4 = 1, an analog output, and 6 % 4 = 2, its form. The order is therefore part
// of the file format.
constexpr common::DbVarKind SystemKinds[5] = {common::DbVarAnalogInput, common::DbVarAnalogOutput,
                                              common::DbVarDiscreteInput, common::DbVarDiscreteOutput,
                                              common::DbVarManualInput};
// Indexed by (operandCode - 21) / 2, two operand codes to a kind: the odd code names one variable,
// the even one is indexed. Code 28 gives 7 / 2 = 3, kind 240. The timer operands, 27 to 32, reach
// the last three entries.
constexpr std::uint32_t InternalKinds[6] = {160, 161, 162, 240, 241, 242};

// The VARTYPE of an instruction's value operands, in the order of tic::Type (None, B, I8, I16, I32, I64, U8, W32, R32,
// R64, S); Цел64 values are held in 32 bits.
constexpr std::uint32_t ValueVarTypes[] = {VT_I4,  VT_BOOL, VT_I1, VT_I2, VT_I4,  VT_I4,
                                           VT_UI1, VT_I4,   VT_R4, VT_R8, VT_BSTR};
// A type added to tic::Type before S without its row here stops the build instead of shifting the
// lookups.
static_assert(std::size(ValueVarTypes) == static_cast<std::size_t>(tic::Type::S) + 1);
std::uint32_t ValueVarType(tic::Type type) {
    return ValueVarTypes[static_cast<std::size_t>(type)];
}

} // namespace

// Reads the section once from front to back. Instruction appends the words of one instruction, and
// its operands come from Operand, which consumes exactly the file words its code calls for, so the
// order of the reads is the file format. Jump targets and joined forms wait until the last
// instruction is in. The words hold bare pointers; the objects behind them belong to the lists of
// the LinkedCode or to the workspace and its databases.
class VLWorkSpace::Decoder {
public:
    // The code section and the program type code must be in the workspace before this runs: the
    // reader works on the one, and the other selects how names in the file are converted.
    Decoder(VLWorkSpace& workspace, LinkedCode& code)
        : ws_(workspace), code_(code), reader_(workspace.codeSection_),
          conversion_(common::CodeFileTextConversion(workspace.rtsCode_)) {}

    // A jump may point forward, to an instruction whose word is not known yet. Each jump leaves a
    // zero word and a fixup (its word, the target's ordinal), and the fixups are resolved once the
    // section is read.
    void Run() {
        std::vector<std::pair<std::size_t, std::uint32_t>> fixups;
        while (!reader_.AtEnd()) {
            Instruction(fixups);
        }
        // Counted before the end entry goes in, so that the end of the code is no jump target. The
        // extra entry lets the word after any instruction be looked up as wordOf[ordinal + 1], for
        // the last one too.
        const std::size_t instructions = code_.wordOf.size();
        code_.wordOf.push_back(code_.words.size());
        // Operand words and the end of the code keep -1, so only a word that begins an instruction
        // maps to an ordinal.
        code_.ordinalOf.assign(code_.words.size() + 1, -1);
        for (std::size_t i = 0; i < instructions; ++i) {
            code_.ordinalOf[code_.wordOf[i]] = static_cast<std::int32_t>(i);
        }
        // The file counts targets in instructions, the running code in words: with instructions
        // beginning at words 0, 4 and 7, target 2 becomes 7.
        for (const auto& [word, target] : fixups) {
            if (target >= instructions) {
                Damaged("jump to instruction " + std::to_string(target) + " of " + std::to_string(instructions));
            }
            code_.words[word].number = code_.wordOf[target];
        }
        // Jumps, conditional jumps and GOSUBs leave a fixup each; returns and calls of functions
        // are not in this count.
        code_.jumps = static_cast<std::uint32_t>(fixups.size());
        // Must follow the fixups, because matching a form reads jump words as code-word indexes.
        Fuse();
        code_.Close();
    }

private:
    // Links each instruction that begins a joined form (JoinedForms.def) to the form's code, for the runs that run
    // whole cycles: the first form of the table whose instructions stand there as it wants.
    void Fuse() {
        std::vector<CodeWord>& words = code_.words;
        // The last entry of wordOf is the end of the code, not an instruction, hence the + 1.
        for (std::size_t ordinal = 0; ordinal + 1 < code_.wordOf.size(); ++ordinal) {
            const std::size_t first = code_.wordOf[ordinal];
            for (std::uint32_t form = fused::FirstForm; form < fused::PastEnd; ++form) {
                if (Stands(fused::FormOf(form), first)) {
                    // Only the first word changes, and it still carries the instruction's own
                    // code. The instructions behind it stay whole, so a jump into the middle of a
                    // joined sequence finds ordinary code, and another form can still match across
                    // this word.
                    words[first].number = fused::Word(form, static_cast<std::uint32_t>(words[first].number));
                    break;
                }
            }
        }
    }

    // Whether the form's instructions stand from the word at `first` with the operands its ties want, and its overlap
    // rule holds: no byte a store of the form writes falls on a value the form keeps as computed past that store.
    bool Stands(const fused::JoinedForm& form, std::size_t first) const {
        const std::vector<CodeWord>& words = code_.words;
        std::array<std::size_t, fused::MaxLength> at{};
        // The first word of the instruction after the one at `word`.
        const auto after = [&](std::size_t word) { return code_.wordOf[code_.ordinalOf[word] + 1]; };
        for (std::size_t k = 0; k < form.length; ++k) {
            std::size_t word = first;
            // An instruction of a form either follows the one before it or, with placedAt set,
            // stands at the target of an earlier jump of the form, whose target is the word after
            // its code.
            if (k > 0) {
                word = form.placedAt[k] >= 0 ? static_cast<std::size_t>(words[at[form.placedAt[k]] + 1].number)
                                             : after(at[k - 1]);
            }
            // The first test catches a form that runs past the last instruction: the word after
            // that one equals words.size(). OwnCode sees through a word that has already been
            // joined.
            if (word >= words.size() || fused::OwnCode(words[word].number) != form.codes[k]) {
                return false;
            }
            at[k] = word;
        }
        // Word 0 of an instruction is its code, so operands count from 1: for a binary instruction
        // 1 is the destination, 2 and 3 are the sources.
        const auto operand = [&](fused::Operand o) { return words[at[o.instruction] + o.word]; };
        for (std::size_t t = 0; t < form.tieCount; ++t) {
            const fused::Tie& tie = form.ties[t];
            bool holds = false;
            if (tie.kind == fused::Tie::Same) {
                // Operands are compared by address, not by value, so the tie holds for whatever
                // the program stores there later.
                holds = operand(tie.operand).address == operand(tie.other).address;
            } else if (tie.kind == fused::Tie::EitherSource) {
                const auto other = operand(tie.other).address, also = operand(tie.also).address;
                const auto first = operand({tie.operand.instruction, 2}).address;
                const auto second = operand({tie.operand.instruction, 3}).address;
                // A word number of 0 in `also` means there is no second operand to match, as word
                // 0 is never an operand. Then either source may be the wanted one; otherwise both
                // must match, in either order: sources A, B satisfy a tie to B, A.
                holds = tie.also.word == 0 ? first == other || second == other
                                           : (first == other && second == also) || (first == also && second == other);
            } else if (tie.kind == fused::Tie::SameInstruction) {
                holds = at[tie.operand.instruction] == at[tie.other.instruction];
            } else if (tie.kind == fused::Tie::JumpsPast) {
                // Both sides are code-word indexes: the jump lands right behind the other
                // instruction.
                holds = static_cast<std::size_t>(words[at[tie.operand.instruction] + 1].number) ==
                        after(at[tie.other.instruction]);
            } else {
                // Only a move's source from an object is tied so: the word holds an operand object.
                const auto* indexed = dynamic_cast<const IndexedOperand*>(operand(tie.operand).operand);
                // An operand object of another class gives null and the form does not apply.
                // Indexed asks only for the class; the remaining kind also wants the index read
                // from the other operand's address.
                holds = indexed != nullptr && (tie.kind == fused::Tie::Indexed ||
                                               indexed->Element().ReadsIndexAt(operand(tie.other).address));
            }
            if (!holds) {
                return false;
            }
        }
        for (std::size_t r = 0; r < form.apartCount; ++r) {
            const fused::Operand value = form.apart[r].value;
            for (std::size_t k = 0; k < form.length; ++k) {
                // Bit k of `stores` stands for instruction k of the form, so a mask of 5 checks
                // the stores of instructions 0 and 2 against the kept value.
                if ((form.apart[r].stores >> k & 1) != 0 &&
                    !StoresApart(at[k], Stored(form.codes[k]), operand(value).address,
                                 Stored(form.codes[value.instruction]))) {
                    return false;
                }
            }
        }
        return true;
    }

    // The bytes an instruction stores at its destination.
    static std::size_t Stored(tic::Code code) { return ValueAccessSize(ValueVarType(tic::Find(code)->result)); }

    // Whether the `size` bytes the instruction at `word` stores at its destination and the `atSize` bytes at `at`
    // share none.
    bool StoresApart(std::size_t word, std::size_t size, const void* at, std::size_t atSize) const {
        // The ranges are half open, so neighbours count as apart: four bytes stored at 100 do not
        // touch a value at 104, but share two bytes with one at 102.
        const auto* stored = static_cast<const std::uint8_t*>(code_.words[word + 1].address);
        const auto* other = static_cast<const std::uint8_t*>(at);
        return stored + size <= other || other + atSize <= stored;
    }

    // Does not return, so callers go on after it as if the check had held, with no return value of
    // their own.
    [[noreturn]] void Damaged(const std::string& what) { throw DamagedFileError(ws_.name_, what); }
    [[noreturn]] void NoOperand(std::uint32_t operandCode) {
        Damaged("operand code " + std::to_string(operandCode) + " has no form for instruction " + std::to_string(tic_));
    }

    // The vector may move as it grows. Positions in it are therefore kept as indexes, never as
    // pointers to a word.
    void Push(std::uint64_t number) { code_.words.push_back(CodeWord{number}); }
    void Push(const CodeWord& word) { code_.words.push_back(word); }

    // Every case must consume all the operands of its shape: one word too few or too many and the
    // next operand would be read as an instruction code.
    void Instruction(std::vector<std::pair<std::size_t, std::uint32_t>>& fixups) {
        const std::size_t start = code_.words.size();
        tic_ = reader_.Word();
        const tic::Instruction* instruction = tic::Find(tic_);
        if (instruction == nullptr) {
            throw UnknownTicCodeError(ws_.name_, tic_);
        }
        // Recorded only once the code is known, in file order, so the position in wordOf is the
        // instruction's ordinal.
        code_.wordOf.push_back(start);
        Push(tic_);
        const std::uint32_t result = ValueVarType(instruction->result);
        const std::uint32_t source = ValueVarType(instruction->source);
        switch (instruction->shape) {
        case tic::Shape::Unary:
            // Operand reads the file but pushes nothing itself. The order of these statements is
            // both the order in the file and the order in memory, the destination first.
            Push(Operand(result, true, true));
            Push(Operand(source, false, true));
            break;
        case tic::Shape::Binary:
            Push(Operand(result, true, true));
            Push(Operand(source, false, true));
            Push(Operand(source, false, true));
            break;
        case tic::Shape::MoveDD:
        case tic::Shape::MoveDO:
        case tic::Shape::MoveOD:
        case tic::Shape::MoveOO: {
            // The destination, then the source, each direct (D) or an object (O) as the shape says.
            const tic::Shape shape = instruction->shape;
            // Both sides of a move take the source type, and the shape alone decides which of them
            // must be direct.
            Push(Operand(source, true, shape == tic::Shape::MoveDD || shape == tic::Shape::MoveDO));
            Push(Operand(source, false, shape == tic::Shape::MoveDD || shape == tic::Shape::MoveOD));
            break;
        }
        case tic::Shape::Jump:
            // The fixup takes the index of the word that the next line pushes, so it has to come
            // first.
            fixups.emplace_back(code_.words.size(), reader_.Dword());
            Push(0);
            break;
        case tic::Shape::JumpIfDirect:
        case tic::Shape::JumpIfObject:
            fixups.emplace_back(code_.words.size(), reader_.Dword());
            Push(0);
            // In memory the target stays at word 1, as in the other jumps, and the condition
            // follows at word 2. Matching relies on word 1 being the target.
            Push(Operand(source, false, instruction->shape == tic::Shape::JumpIfDirect));
            break;
        case tic::Shape::Gosub:
            fixups.emplace_back(code_.words.size(), reader_.Dword());
            Push(0);
            // The return address is a 32-bit number and takes two of the 16-bit cells, hence 4
            // bytes. Return asks for the same room.
            Push(CodeWord{.address = Slot(reader_.Dword(), 4)});
            break;
        case tic::Shape::Return:
            Push(CodeWord{.address = Slot(reader_.Dword(), 4)});
            break;
        case tic::Shape::SystemCall:
        case tic::Shape::NamedCall:
            Call(start, instruction->shape == tic::Shape::SystemCall);
            break;
        case tic::Shape::End:
            break;
        case tic::Shape::TimerDirect:
        case tic::Shape::TimerObject:
            Push(TimerOperand(instruction->shape == tic::Shape::TimerDirect));
            break;
        case tic::Shape::Block:
            Block();
            break;
        }
    }

    std::uint8_t* Slot(std::uint32_t slot, std::size_t bytes) {
        // Slots count 16-bit cells: slot 10 with 4 bytes needs an area of at least 24 bytes. The
        // sum is made in 64 bits, so a large slot number cannot wrap around and pass.
        if (static_cast<std::uint64_t>(slot) * 2 + bytes > ws_.LocalDataBytes()) {
            Damaged("local slot " + std::to_string(slot) + " outside the local data area");
        }
        return ws_.LocalData() + static_cast<std::size_t>(slot) * 2;
    }

    void Block() {
        // Initializers in one declaration run from left to right, so these names follow the order
        // in the file. Passing the reads as arguments of one call would leave their order open.
        const std::uint32_t key1 = reader_.Dword(), key2 = reader_.Dword(), instance = reader_.Dword(),
                            unused = reader_.Dword(), block = reader_.Dword(), length = reader_.Dword();
        Push(key1);
        Push(key2);
        Push(CodeWord{.address = Slot(instance, 2)});
        Push(unused);
        // The length counts 16-bit cells while the word after this one holds bytes: length 5 needs
        // 10 bytes from the block's slot on and is pushed as 10.
        Push(CodeWord{.address = Slot(block, static_cast<std::size_t>(length) * 2)});
        Push(static_cast<std::uint64_t>(length) * 2);
    }

    // A system function is given by number, a user function by name; flags and argument lists
    // follow alike. The function is looked up while decoding, so a program that calls one that
    // cannot be found fails to load rather than in the middle of a cycle.
    void Call(std::size_t start, bool system) {
        void* entry = nullptr;
        std::uint16_t flags = 0;
        if (system) {
            const std::uint32_t number = reader_.Dword();
            flags = reader_.Word();
            // Without a library manager no system function resolves, and an address of null counts
            // as not found, so each call site gets an entry.
            if (ws_.libraryManager_ != nullptr && ws_.libraryManager_->HasSystemFunction(number)) {
                entry = ws_.libraryManager_->GetSystemFunctionAddress(number);
            }
            if (entry == nullptr) {
                throw SystemFunctionNotFoundError(ws_.name_, number);
            }
        } else {
            const std::string name = reader_.String(conversion_);
            flags = reader_.Word();
            // A built-in function wins over one of the same name in a library, and needs no
            // library manager.
            if (const auto* builtin = BuiltinFunctionRegistry::Instance().Find(name)) {
                entry = builtin->callback;
            } else if (ws_.libraryManager_ != nullptr && ws_.libraryManager_->HasFunction(name)) {
                entry = ws_.libraryManager_->GetFunctionAddress(name);
            }
            if (entry == nullptr) {
                throw UserFunctionNotFoundError(ws_.name_, name);
            }
        }
        // The call site can be made only when its arguments are known, but its word stands before
        // them, so the place is kept and filled at the end.
        const std::size_t entryWord = code_.words.size();
        Push(0);
        Push(flags);
        std::vector<CallSite::Argument> lists[CallSite::ListCount];
        // Flag 2 announces the first list and flag 1 the third; the other two are in the file even
        // when empty. With flags 1 the lists 1, 2 and 3 are read. An absent list has no count word
        // in the file and gets none in memory.
        const bool present[CallSite::ListCount] = {(flags & 2) != 0, true, (flags & 1) != 0, true};
        for (int list = 0; list < CallSite::ListCount; ++list) {
            if (!present[list]) {
                continue;
            }
            const bool output = list < CallSite::VariableInputs;
            // Nothing is reserved for the count. One that is far too large runs into the end of
            // the section, which Decode reports as a damaged file.
            const std::uint32_t count = reader_.Dword();
            Push(count);
            for (std::uint32_t i = 0; i < count; ++i) {
                const std::uint32_t type = reader_.Word();
                if (!CallSite::IsArgumentType(type)) {
                    Damaged("argument of type " + std::to_string(type));
                }
                const CodeWord operand = Operand(type, output, true);
                Push(type);
                Push(operand);
                // A text argument is handed to the call site as the address of its storage, taken
                // out of the DirectString. The operand word itself keeps the DirectString with the
                // room.
                lists[list].push_back({type, type == VT_BSTR ? operand.string->storage : operand.address});
            }
        }
        auto site = std::make_unique<CallSite>(entry, flags, lists);
        // Counts from the instruction's code word, so it includes that word, the flags, the counts
        // and the arguments.
        site->SetWordCount(code_.words.size() - start);
        code_.words[entryWord].call = site.get();
        // Moving the unique_ptr leaves the site where it is, so the pointer in the code word stays
        // good as long as the LinkedCode owns it.
        code_.calls.push_back(std::move(site));
    }

    // Timer instructions work on a timer's flag, which only the last three internal kinds have;
    // their codes therefore have a reader apart from InternalOperand, although the layout in the
    // file is the same.
    CodeWord TimerOperand(bool direct) {
        const std::uint16_t operandCode = reader_.Word();
        if (operandCode < 27 || operandCode > 32) {
            throw UnknownOpCodeError(ws_.name_, operandCode);
        }
        VLInternalDBInt* internal = Internal();
        const std::uint32_t kind = InternalKinds[(operandCode - 21) / 2];
        // An odd code carries the timer's number and resolves to the address of its flag now. An
        // even code carries an index operand, and the flag is found at run time.
        if (operandCode % 2 == 1) {
            const std::uint16_t number = reader_.Word();
            if (internal->IsValidIndex(kind, number) == 0) {
                throw VariableNotFoundError(ws_.name_, kind, number);
            }
            if (!direct) {
                NoOperand(operandCode);
            }
            return CodeWord{.address = internal->GetTimerFlag(kind, number)};
        }
        // This value is not used, but it must be read to reach the index operand behind it.
        reader_.Dword();
        if (direct) {
            NoOperand(operandCode);
        }
        const std::int16_t* index = Index();
        const std::size_t stride = static_cast<std::size_t>(internal->TimerElementSize(kind));
        const std::size_t count = internal->Count(kind);
        auto* base = count > 0 ? reinterpret_cast<std::uint8_t*>(internal->GetTimerFlag(kind, 1)) : nullptr;
        return Object(std::make_unique<IndexedOperand>(
            IndexedElement(base, static_cast<std::uint32_t>(stride), index, count * stride - 4, 4, ws_.faults_)));
    }

    // The database is asked for only when an operand needs it, so a program without internal
    // variables loads with none.
    VLInternalDBInt* Internal() {
        if (ws_.internalDB_ == nullptr) {
            Damaged("internal variables without an internal database");
        }
        return ws_.internalDB_;
    }

    common::VLSystemDBInt* System() {
        if (ws_.systemDB_ == nullptr) {
            Damaged("system variables without a system database");
        }
        return ws_.systemDB_;
    }

    // Bytes an instruction of the type reads or writes at a value operand.
    std::size_t Access(std::uint32_t type, std::uint32_t operandCode) {
        // A size of zero marks a type that has no plain value access, so the operand is refused
        // instead of passing a room check with 0 bytes.
        const std::size_t size = ValueAccessSize(type);
        if (size == 0) {
            NoOperand(operandCode);
        }
        return size;
    }

    // `room` is the number of bytes from the address to the end of the storage that owns it. This
    // is the one check a direct operand gets: the running code uses the address as it is.
    CodeWord Direct(std::uint8_t* address, std::size_t room, std::uint32_t type, std::uint32_t operandCode) {
        if (address == nullptr) {
            NoOperand(operandCode);
        }
        if (type == VT_BSTR) {
            // A text needs its head and at least one byte after it, so a room equal to the head is
            // refused too.
            if (room <= StringValue::HeadSize) {
                Damaged("text storage outside its area");
            }
            code_.strings.push_back(
                {address, static_cast<std::uint32_t>(std::min<std::size_t>(room - StringValue::HeadSize, UINT32_MAX))});
            // The word points at the list's element, so the list must keep its elements in place
            // while later operands are added.
            return CodeWord{.string = &code_.strings.back()};
        }
        // A value may end exactly at the end of its storage: 4 bytes with a room of 4 pass, with a
        // room of 2 they do not.
        if (Access(type, operandCode) > room) {
            Damaged("operand " + std::to_string(operandCode) + " outside its storage");
        }
        return CodeWord{.address = address};
    }

    // The LinkedCode owns the operand and the word only borrows it, so the operand lives exactly
    // as long as the code that uses it.
    CodeWord Object(std::unique_ptr<OperandBase> operand) {
        CodeWord word{.operand = operand.get()};
        code_.operands.push_back(std::move(operand));
        return word;
    }

    // Kept apart from the other operands because the word is set through its `text` member and has
    // to be read through the same one.
    CodeWord Text(std::unique_ptr<SimpleStringOperand> operand) {
        CodeWord word{.text = operand.get()};
        code_.texts.push_back(std::move(operand));
        return word;
    }

    // An index is a 16-bit operand of its own, nested in the file behind the one it belongs to.
    // The address is kept, not the value, so each access sees the current index. It must be
    // direct, which also keeps operands from nesting deeper than one level.
    const std::int16_t* Index() { return static_cast<const std::int16_t*>(Operand(VT_I2, false, true).address); }

    std::uint8_t* Local(std::uint32_t offset) {
        // An offset equal to the size of the area passes here with a room of 0; the room check of
        // the operand then decides.
        if (static_cast<std::uint64_t>(offset) * 2 > ws_.LocalDataBytes()) {
            Damaged("local offset " + std::to_string(offset) + " outside the local data area");
        }
        return ws_.LocalData() == nullptr ? nullptr : ws_.LocalData() + static_cast<std::size_t>(offset) * 2;
    }
    // The subtraction wraps for an offset past the area, so the result means something only for an
    // offset that Local accepts.
    std::size_t LocalRoom(std::uint32_t offset) { return ws_.LocalDataBytes() - static_cast<std::size_t>(offset) * 2; }

    TypedValueArray& Global(std::uint32_t number) {
        // Global names are numbered from 1 in the code, so 0 is as wrong as a number past the
        // table.
        if (number == 0 || number > ws_.globalNames_.size()) {
            Damaged("global name number " + std::to_string(number));
        }
        TypedValueArray* values = ws_.globalDB_->GetValues(ws_.globalNames_[number - 1]);
        if (values == nullptr) {
            Damaged("global " + ws_.globalNames_[number - 1] + " is not declared");
        }
        return *values;
    }

    // Which variable an indexed operand reaches is known only at run time. Every variable its
    // index range lists is therefore registered as used beforehand.
    void RegisterRange(common::DbVarKind kind, std::uint32_t range) {
        if (range == 0 || range > ws_.ranges_.size()) {
            Damaged("index range " + std::to_string(range));
        }
        const Range& r = ws_.ranges_[range - 1];
        // A range is a run of local data cells that hold variable numbers: first 10 and count 3
        // register the numbers in cells 10, 11 and 12.
        for (std::uint32_t i = 0; i < r.count; ++i) {
            ws_.RegisterSystemVariable(kind, ws_.localData_[r.first + i]);
        }
    }

    // The code read here selects the storage: 1 to 20 system variables, 21 to 32 internal ones, 33
    // to 37 local data and globals. `direct` is what the instruction can work with, an address or
    // an object, and a code of the other form is refused. `write` matters to system variables
    // only, where reading and writing use different storage or objects.
    CodeWord Operand(std::uint32_t type, bool write, bool direct) {
        const std::uint16_t operandCode = reader_.Word();
        if (operandCode >= 1 && operandCode <= 20) {
            return SystemOperand(operandCode, type, write, direct);
        }
        if (operandCode >= 21 && operandCode <= 32) {
            return InternalOperand(operandCode, type, direct);
        }
        switch (operandCode) {
        case 33: {
            const std::uint32_t offset = reader_.Dword();
            if (!direct) {
                NoOperand(operandCode);
            }
            std::uint8_t* cell = Local(offset);
            // A variable's cell does not hold its text, so the operand gets the kept storage
            // behind the cell. Any other text cell holds its text in place, and the room up to the
            // end of the area bounds it.
            if (type == VT_BSTR && cell != nullptr && VLWorkSpace::RefersToText(cell, LocalRoom(offset))) {
                code_.strings.push_back(ws_.CellStorage(cell));
                return CodeWord{.string = &code_.strings.back()};
            }
            return Direct(cell, LocalRoom(offset), type, operandCode);
        }
        case 34: {
            // Unused, but read to reach the offset.
            reader_.Dword();
            const std::uint32_t offset = reader_.Dword();
            const std::uint32_t stride = ArrayElementSize(type);
            if (direct || stride == 0) {
                NoOperand(operandCode);
            }
            const std::int16_t* index = Index();
            // The element is known only at run time, so the operand gets the base, the bytes from
            // there to the end of the area and the bytes of one access, and reports to the
            // program's faults.
            return Object(std::make_unique<IndexedOperand>(IndexedElement(
                Local(offset), stride, index, LocalRoom(offset), Access(type, operandCode), ws_.faults_)));
        }
        case 35: {
            const std::uint32_t number = reader_.Dword();
            const std::uint32_t offset = reader_.Dword();
            TypedValueArray& values = Global(number);
            if (!direct) {
                NoOperand(operandCode);
            }
            // This offset counts 16-bit cells, unlike that of the indexed form below, which counts
            // bytes: 3 means byte 6 here and byte 3 there.
            if (static_cast<std::uint64_t>(offset) * 2 > values.GetByteSize()) {
                Damaged("offset " + std::to_string(offset) + " outside global " + ws_.globalNames_[number - 1]);
            }
            return Direct(values.GetElement(0) + static_cast<std::size_t>(offset) * 2,
                          values.GetByteSize() - static_cast<std::size_t>(offset) * 2, type, operandCode);
        }
        case 36: {
            reader_.Dword();
            const std::uint32_t number = reader_.Dword();
            const std::uint32_t offset = reader_.Dword();
            if (direct || type == VT_BSTR) {
                NoOperand(operandCode);
            }
            TypedValueArray& values = Global(number);
            if (offset > values.GetByteSize()) {
                Damaged("offset " + std::to_string(offset) + " outside global " + ws_.globalNames_[number - 1]);
            }
            const std::int16_t* index = Index();
            // The step between elements is the global's own element size, while the bytes of an
            // access come from the instruction's type.
            return Object(std::make_unique<IndexedOperand>(
                IndexedElement(values.GetElement(0) + offset, values.GetElementSize(), index,
                               values.GetByteSize() - offset, Access(type, operandCode), ws_.faults_)));
        }
        case 37: {
            const std::uint32_t offset = reader_.Dword();
            const std::uint32_t size = reader_.Dword();
            if (direct || type != VT_BSTR) {
                NoOperand(operandCode);
            }
            // The size counts 16-bit cells and includes the text's head: size 20 spans 40 bytes,
            // and the text may fill 40 less the head. A size that leaves nothing beyond the head
            // is refused.
            if (static_cast<std::uint64_t>(size) * 2 <= StringValue::HeadSize ||
                (static_cast<std::uint64_t>(offset) + size) * 2 > ws_.LocalDataBytes()) {
                Damaged("local string outside the local data area");
            }
            return Text(std::make_unique<LocalStringOperand>(Local(offset), size * 2 - StringValue::HeadSize));
        }
        default:
            throw UnknownOpCodeError(ws_.name_, operandCode);
        }
    }

    // Internal variables have no text form, so a text type is refused for both codes of a kind.
    CodeWord InternalOperand(std::uint16_t operandCode, std::uint32_t type, bool direct) {
        VLInternalDBInt* internal = Internal();
        const std::uint32_t kind = InternalKinds[(operandCode - 21) / 2];
        const std::size_t stride = static_cast<std::size_t>(internal->ElementSize(kind));
        const std::size_t count = internal->Count(kind);
        std::uint32_t reported = 0;
        if (operandCode % 2 == 1) {
            const std::uint16_t number = reader_.Word();
            if (internal->IsValidIndex(kind, number) == 0) {
                throw VariableNotFoundError(ws_.name_, kind, number);
            }
            if (!direct || type == VT_BSTR) {
                NoOperand(operandCode);
            }
            // The room runs to the end of the kind's table, not of the one variable: of 10
            // variables, number 8 has 3 elements left, its own included.
            return Direct(static_cast<std::uint8_t*>(internal->GetVariable(kind, number, reported)),
                          (count - number + 1) * stride, type, operandCode);
        }
        reader_.Dword();
        if (direct || type == VT_BSTR) {
            NoOperand(operandCode);
        }
        const std::int16_t* index = Index();
        // With no variables of the kind there is no first one to ask for; the base is then null
        // and the limit 0.
        auto* base = count > 0 ? static_cast<std::uint8_t*>(internal->GetVariable(kind, 1, reported)) : nullptr;
        return Object(std::make_unique<IndexedOperand>(IndexedElement(
            base, static_cast<std::uint32_t>(stride), index, count * stride, Access(type, operandCode), ws_.faults_)));
    }

    // The four forms are a variable's value (0), a field of its record (1), and the same two
    // reached by an index (2 and 3). The words are read and the variables registered first, alike
    // for both databases; after that the controller's tables and the server's record images each
    // have their own rules.
    CodeWord SystemOperand(std::uint16_t operandCode, std::uint32_t type, bool write, bool direct) {
        common::VLSystemDBInt* db = System();
        const common::DbVarKind kind = SystemKinds[(operandCode - 1) / 4];
        const int form = (operandCode - 1) % 4;
        const bool text = type == VT_BSTR;
        const bool boolean = type == VT_BOOL;
        // A negative size would turn into a huge one in the cast. As 0 it leaves no room, and the
        // checks below refuse the fields.
        const auto recordSize = static_cast<std::size_t>(std::max(db->RecordSize(kind), 0));
        std::uint16_t number = 0, descriptor = 0;
        std::uint32_t range = 0, capacity = 0;
        if (form < 2) {
            number = reader_.Word();
        } else {
            range = reader_.Dword();
        }
        // Only the field forms carry a descriptor, and only a text field a capacity after it, so
        // the type decides how many words are read.
        if (form % 2 == 1) {
            descriptor = reader_.Word();
            capacity = text ? reader_.Dword() : 0;
        }
        if (form < 2) {
            ws_.RegisterSystemVariable(kind, number);
        } else {
            if (direct) {
                NoOperand(operandCode);
            }
            RegisterRange(kind, range);
        }
        // The upper five bits of the descriptor are a bit number and, for the controller, the
        // lower eleven a byte offset: 0x1804 means bit 3, a mask of 8, at offset 4.
        const std::uint32_t mask = 1u << (descriptor >> 11);
        const auto textRoom = [&](std::size_t room) {
            if (capacity == 0 || capacity > room) {
                Damaged("text field outside its record");
            }
        };
        if (ws_.controllerMode_) {
            const std::size_t count = ws_.SystemCount(kind);
            const std::size_t offset = descriptor & 0x7FF;
            // Records from the operand's to the last; none when the database counts its records otherwise.
            const std::size_t following = form < 2 && number <= count ? count - number + 1 : 0;
            switch (form) {
            case 0: {
                if (!direct) {
                    NoOperand(operandCode);
                }
                const auto stride = static_cast<std::size_t>(write ? db->ValueSize(kind) : db->Value2Size(kind));
                // Reading and writing go to different tables with element sizes of their own, so
                // address and step must be chosen by the same `write`. With 12 variables, number
                // 10 leaves 3 elements of room.
                return Direct(
                    static_cast<std::uint8_t*>(write ? db->GetValue(kind, number) : db->GetValue2(kind, number)),
                    following * stride, type, operandCode);
            }
            case 1: {
                const std::size_t tableRoom = following * recordSize;
                if (offset >= tableRoom) {
                    Damaged("field outside the records");
                }
                std::uint8_t* address = db->GetRecord(kind, number) + offset;
                const std::size_t room = tableRoom - offset;
                // A boolean field is one bit of its word and needs an object that applies the
                // mask; other values can be used at their address. A text object exists here for
                // reading only.
                if (direct && !boolean) {
                    return Direct(address, room, type, operandCode);
                }
                if (!direct && boolean) {
                    return Object(std::make_unique<SimpleBitOperand>(address, mask));
                }
                if (!direct && !write && text) {
                    textRoom(room);
                    return Text(std::make_unique<SimpleStringOperand>(capacity, reinterpret_cast<char*>(address)));
                }
                NoOperand(operandCode);
            }
            case 2: {
                const std::int16_t* index = Index();
                if (text) {
                    NoOperand(operandCode);
                }
                const auto stride = static_cast<std::uint32_t>(write ? db->ValueSize(kind) : db->Value2Size(kind));
                auto* base = static_cast<std::uint8_t*>(
                    count > 0 ? (write ? db->GetValue(kind, 1) : db->GetValue2(kind, 1)) : nullptr);
                return Object(std::make_unique<IndexedOperand>(
                    IndexedElement(base, stride, index, count * stride, Access(type, operandCode), ws_.faults_)));
            }
            default: {
                const std::int16_t* index = Index();
                const std::size_t table = count * recordSize;
                // Without records, or with the field past the table, the base is null. The limit
                // then stays 0, which also keeps its subtraction from wrapping.
                std::uint8_t* base = count > 0 && offset < table ? db->GetRecord(kind, 1) + offset : nullptr;
                const std::size_t limit = base != nullptr ? table - offset : 0;
                const auto stride = static_cast<std::uint32_t>(recordSize);
                if (boolean) {
                    return Object(std::make_unique<IndexedBitOperand>(
                        IndexedElement(base, stride, index, limit, 1, ws_.faults_), mask));
                }
                if (text) {
                    if (capacity == 0) {
                        Damaged("text field without capacity");
                    }
                    // The record is not known yet, so the capacity is given as the size of the
                    // access and the text's room is judged with the index.
                    return Text(std::make_unique<IndexedStringOperand>(
                        capacity, IndexedElement(base, stride, index, limit, capacity, ws_.faults_)));
                }
                return Object(std::make_unique<IndexedOperand>(
                    IndexedElement(base, stride, index, limit, Access(type, operandCode), ws_.faults_)));
            }
            }
        }
        // The server database: values live in the records' images, and writes flag the record.
        const int fieldOffset = form % 2 == 0 ? db->GetValueOffset(kind) : db->GetFieldOffset(kind, descriptor);
        // A negative offset is refused before the cast; otherwise it would pass as a large
        // positive number or wrap.
        if (fieldOffset < 0 || static_cast<std::size_t>(fieldOffset) >= recordSize) {
            Damaged("field outside its record");
        }
        // The room ends with the variable's own record here, while the controller's branch counts
        // to the end of the table.
        const std::size_t room = recordSize - static_cast<std::size_t>(fieldOffset);
        if (form < 2) {
            std::uint8_t* address = db->GetRecord(kind, number) + fieldOffset;
            // Only reads may use the bare address. A write through it would not set the record's
            // changed flag, so writes must be objects that know the flag.
            if (!write && direct) {
                return Direct(address, room, type, operandCode);
            }
            if (write && !direct) {
                if (text) {
                    textRoom(room);
                    return Text(std::make_unique<SimpleStringOperand>(capacity, reinterpret_cast<char*>(address),
                                                                      db->GetChangedFlag(kind, number)));
                }
                if (Access(type, operandCode) > room) {
                    Damaged("value outside its record");
                }
                return Object(std::make_unique<SimpleSystemOperand>(address, db->GetChangedFlag(kind, number)));
            }
            // A text field can also be read through an object, which brings the capacity from the
            // file. Form 0 has no capacity and is left to the refusal below.
            if (!write && !direct && text && form == 1) {
                textRoom(room);
                return Text(std::make_unique<SimpleStringOperand>(capacity, reinterpret_cast<char*>(address)));
            }
            NoOperand(operandCode);
        }
        const std::int16_t* index = Index();
        std::uint8_t* first = db->GetFirstRecord(kind);
        // The row gets the map of used variables of its kind. References into a std::map stay good
        // when other kinds are added later, so the operand may outlive this decoding.
        const IndexedRow row(first != nullptr ? first + fieldOffset : nullptr, static_cast<std::uint32_t>(recordSize),
                             index, ws_.usedVariables_[kind], ws_.faults_);
        // Null for a read, so the text operand below can serve both directions with one class.
        std::uint32_t* changed = write ? db->GetFirstChangedFlag(kind) : nullptr;
        if (text) {
            // The value form carries no capacity, so a text cannot be bounded and is refused.
            if (form == 2) {
                NoOperand(operandCode);
            }
            textRoom(room);
            return Text(std::make_unique<IndexedTamoStringOperand>(capacity, row, changed));
        }
        if (Access(type, operandCode) > room) {
            Damaged("value outside its record");
        }
        if (write) {
            return Object(std::make_unique<IndexedSystemChangedOperand>(row, changed));
        }
        return Object(std::make_unique<IndexedSystemOperand>(row));
    }

    VLWorkSpace& ws_;
    LinkedCode& code_;
    ByteReader reader_;
    common::StringConversion conversion_;
    // The code of the instruction being decoded, kept so that a refused operand can name it in its
    // message.
    std::uint32_t tic_ = 0;
};

// The code is built aside and returned only when complete. When a check throws, the partial code
// is released with everything it owns, and the code the workspace already holds is not touched
// here.
std::unique_ptr<VLWorkSpace::LinkedCode> VLWorkSpace::Decode() {
    auto code = std::make_unique<LinkedCode>();
    try {
        // The two errors caught below know nothing of the program and are turned into a
        // DamagedFileError with its name. The decoder's own errors carry the name already and pass
        // through.
        Decoder(*this, *code).Run();
    } catch (const ByteReader::EndError&) {
        throw DamagedFileError(name_, "the instruction section ends inside an instruction");
    } catch (const CallSite::Error& error) {
        throw DamagedFileError(name_, "a call cannot pass an argument of type " + std::to_string(error.vartype));
    }
    return code;
}

} // namespace interpreter
