// The one instruction table against its three readers. For every entry the code generator's emitters write the
// instruction with operands of the entry's shape, followed by END; the disassembler must list it under the
// entry's name and read exactly its bytes, and the interpreter must load it into the entry's number of words
// and, running it, arrive at the END.

#include "common/InstructionSet.h"
#include "compiler/codegen/CodeFileDisassembler.h"
#include "compiler/codegen/CodeImage.h"
#include "compiler/codegen/OperandCode.h"
#include "compiler/codegen/OperandKind.h"
#include "probe/interpreter/tests/InterpreterTestSupport.h"

#include <gtest/gtest.h>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace tic {

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Instruction. A failing case then prints the entry's name instead of its raw bytes.
void PrintTo(const Instruction& instruction, std::ostream* out) {
    *out << instruction.name;
}

} // namespace tic

namespace codegen {
namespace {

// Stands behind both the system call and the named call. It takes no parameters, which matches the
// two empty argument lists the writer emits.
extern "C" std::int32_t Nothing() {
    return 1;
}

constexpr std::uint32_t Workstation = 4;
// A target version code that the version table does not know: the instruction section stays plain.
constexpr std::uint32_t UnknownVersion = 17;
// The writer emits this number and the fixture registers a function under it; the two have to
// agree for the call to find its target.
constexpr std::uint32_t SystemFunctionNumber = 7;
// The second timers: by number, and indexed.
constexpr std::uint16_t SecondTimer = 27;
constexpr std::uint16_t IndexedSecondTimer = 28;

// Writes one instruction of an entry's shape. Value operands are zeroed locals, direct or as the first element
// of a local array; the jump targets, the return address and the false condition all lead to the instruction
// after it.
class InstructionWriter {
public:
    explicit InstructionWriter(CodeImage& image) : image_(image), index_(image.AddDataWord(1)) {}

    // Operands follow the opcode in the order result, then sources. A shape without a case here
    // would emit nothing, leaving the END as the first instruction, which the opcode check in the
    // test catches.
    void Write(const tic::Instruction& instruction) {
        switch (instruction.shape) {
        case tic::Shape::Unary:
            image_.EmitTicCode(instruction.code);
            Value(instruction.result, true);
            Value(instruction.source, true);
            break;
        case tic::Shape::Binary:
            image_.EmitTicCode(instruction.code);
            Value(instruction.result, true);
            Value(instruction.source, true);
            Value(instruction.source, true);
            break;
        case tic::Shape::MoveDD:
        case tic::Shape::MoveDO:
        case tic::Shape::MoveOD:
        case tic::Shape::MoveOO:
            image_.EmitTicCode(instruction.code);
            // The first letter of the shape describes the result and the second the source: MoveDO
            // writes a direct result and takes its source from an array element or a local string.
            Value(instruction.result,
                  instruction.shape == tic::Shape::MoveDD || instruction.shape == tic::Shape::MoveDO);
            Value(instruction.source,
                  instruction.shape == tic::Shape::MoveDD || instruction.shape == tic::Shape::MoveOD);
            break;
        case tic::Shape::Jump:
            image_.EmitTicCode(instruction.code);
            // Targets are instruction ordinals: the instruction under test is 0 and the END behind
            // it is 1.
            image_.EmitPatchableDword(1);
            break;
        case tic::Shape::JumpIfDirect:
        case tic::Shape::JumpIfObject:
            image_.EmitTicCode(instruction.code);
            // The target is the instruction itself. With a zero condition the jump is not taken;
            // if it were, the ordinal would stay 0 and the last check of the test would fail.
            image_.EmitPatchableDword(0);
            Value(instruction.source, instruction.shape == tic::Shape::JumpIfDirect);
            break;
        case tic::Shape::Gosub:
            image_.EmitGosub(1, image_.AddDataDword(0));
            break;
        case tic::Shape::Return:
            // The operand is the offset of a data cell, and the cell holds ordinal 1, so the
            // return lands on the END.
            image_.EmitReturn(image_.AddDataDword(1));
            break;
        case tic::Shape::SystemCall:
            image_.EmitSystemCall(SystemFunctionNumber, 0);
            EmptyArgumentLists();
            break;
        case tic::Shape::NamedCall:
            image_.EmitNamedCall("Nothing", 0);
            EmptyArgumentLists();
            break;
        case tic::Shape::End:
            image_.EmitTicCode(instruction.code);
            break;
        case tic::Shape::TimerDirect:
            image_.EmitTicCode(instruction.code);
            OperandCode(SecondTimer).Word(1).Emit(image_);
            break;
        case tic::Shape::TimerObject:
            image_.EmitTicCode(instruction.code);
            OperandCode(IndexedSecondTimer).Dword(1).IndexedBy(index_).Emit(image_);
            break;
        case tic::Shape::Block: {
            image_.EmitTicCode(instruction.code);
            const std::uint32_t instance = image_.AddDataWord(1);
            image_.EmitPatchableBlock({1, 2, instance, 0, image_.AddDataWord(0), 1});
            break;
        }
        }
    }

private:
    void Value(tic::Type type, bool direct) {
        if (type == tic::Type::S) {
            const std::uint32_t text = image_.AddDataString("abcdef");
            if (direct) {
                OperandCode::Local(text).Emit(image_);
            } else {
                // The length runs from the start of the text to the current end of the data. It is
                // right because the string was the last thing added; data added in between would
                // be counted too.
                image_.EmitLocalString(text, static_cast<std::uint32_t>(image_.DataWords().size()) - text);
            }
            return;
        }
        // An eight-byte zero serves all types but S: the bits of 0.0 are all zero, so a narrower
        // read of the cell gives zero as well.
        const std::uint32_t cell = image_.AddDataDouble(0);
        if (direct) {
            OperandCode::Local(cell).Emit(image_);
        } else {
            // Has to follow the cell directly, so that the array has room behind the element that
            // the index word selects.
            image_.AddDataDouble(0);
            OperandCode(OperandKind::LocalArrayElement)
                .Dword(image_.AddIndexRange(cell, 8))
                .Dword(cell)
                .IndexedBy(index_)
                .Emit(image_);
        }
    }

    // Outputs and inputs, both empty.
    void EmptyArgumentLists() {
        image_.EmitDword(0);
        image_.EmitDword(0);
    }

    CodeImage& image_;
    std::uint32_t index_;
};

// A final line end yields no extra empty entry, so a listing of two instructions gives two lines
// with or without it.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

class InstructionSetTableTest : public interpretertest::EngineFixture,
                                public ::testing::WithParamInterface<tic::Instruction> {
protected:
    // Runs before the test body, so both functions are registered by the time the program is
    // linked.
    InstructionSetTableTest() {
        library_.systemFunctions[SystemFunctionNumber] = reinterpret_cast<void*>(&Nothing);
        library_.functions["Nothing"] = reinterpret_cast<void*>(&Nothing);
    }
};

TEST_P(InstructionSetTableTest, GeneratorDisassemblerAndInterpreterAgree) {
    const tic::Instruction& instruction = GetParam();
    CodeImage image(Workstation, UnknownVersion);
    InstructionWriter(image).Write(instruction);
    image.EmitTicCode(tic::END);
    // The opcode is stored low byte first in the first two bytes of the code.
    ASSERT_EQ(image.Code().at(0) | image.Code().at(1) << 8, instruction.code);

    const std::vector<std::string> listing =
        Lines(CodeFileDisassembler::DisassembleCode(image.Code(), common::StringConversion::None));
    ASSERT_EQ(listing.size(), 2u);
    const std::string head = "0: " + std::string(instruction.name);
    // One character more than the head is compared. The blank after the name keeps an entry A from
    // passing on a line that starts with "0: AB"; END has no operands, so its line stops at the
    // name.
    EXPECT_EQ(listing[0].substr(0, head.size() + 1), instruction.shape == tic::Shape::End ? head : head + " ");
    EXPECT_EQ(listing[1], "1: END") << "the listing of the instruction read all its bytes and no more";

    image.Save(Path("program.out"), static_cast<std::uint32_t>(image.DataWords().size()));
    auto ws = MakeWorkSpace();
    ws->LoadProgram(Path("program"), Workstation);
    ws->LinkProgram();
    // Offsets inside an instruction have no ordinal and give -1. For an instruction of three
    // words, 1 and 2 are skipped and the scan stops at 3. The limit of 64 ends the loop if no
    // further instruction is found.
    std::size_t words = 1;
    while (words < 64 && ws->OrdinalAt(words) == -1) {
        ++words;
    }
    ASSERT_EQ(ws->OrdinalAt(words), 1) << "the END follows in memory form";
    // A table entry with 0 words states no size to compare; for such an entry the scan above still
    // has to reach the END.
    if (instruction.words != 0) {
        EXPECT_EQ(words, instruction.words);
    }
    // Execution starts again at ordinal 0, so a single step must end at 1 whatever the shape did
    // with its operands.
    ws->Restart();
    ws->ExecuteInstruction();
    EXPECT_EQ(ws->CurrentOrdinal(), 1);
}

// The name becomes part of the test name, so table names have to be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(EveryInstruction, InstructionSetTableTest, ::testing::ValuesIn(tic::Instructions),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace codegen
