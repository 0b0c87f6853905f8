// The loader refuses files made for the other target, of another format version and damaged ones, and
// what it loads is linked once and released when linked again.

#include "common/InstructionSet.h"
#include "probe/interpreter/OutFileRead.h"
#include "probe/interpreter/ValueType.h"
#include "probe/interpreter/tests/InterpreterTestSupport.h"
#include "testing/NonRegularFiles.h"

namespace interpretertest {
namespace {

using LoaderTest = EngineFixture;

// The file is made for target 4 and loaded where 3 is expected. FAIL() inside the try block
// catches a load that succeeds, while an exception of another type passes the catch clause and
// fails the test too. The later tests with a try block work the same way.
TEST_F(LoaderTest, ACodeFileOfTheOtherTargetIsRefusedNamingBothCodes) {
    TestProgram program(4);
    program.Emit(tic::END);
    auto ws = MakeWorkSpace(true);
    try {
        ws->LoadProgram(program.Save(Path("p")), 3);
        FAIL() << "loaded";
    } catch (const interpreter::VLWorkSpace::UnknownRtsTypeError& error) {
        EXPECT_EQ(error.fileCode, 4u);
        EXPECT_EQ(error.expected, 3u);
        EXPECT_EQ(error.program, Path("p"));
    }
}

// Versions 2, 3 and 5 must load. Versions 1 and 7 lie just outside the range, and the error must
// carry the version found in the file. The same path is written again for each version.
TEST_F(LoaderTest, FormatVersionsTwoToSixAreAccepted) {
    TestProgram program;
    program.Emit(tic::END);
    for (const std::uint32_t version : {2u, 3u, 5u}) {
        EXPECT_NO_THROW(MakeWorkSpace()->LoadProgram(program.Save(Path("v"), version), 4)) << version;
    }
    for (const std::uint32_t version : {1u, 7u}) {
        try {
            MakeWorkSpace()->LoadProgram(program.Save(Path("v"), version), 4);
            FAIL() << version;
        } catch (const interpreter::OutFileRead::FileVersionError& error) {
            EXPECT_EQ(error.version, version);
        }
    }
}

TEST_F(LoaderTest, WrongMagicWordsAreNotACodeFile) {
    TestProgram program;
    program.Emit(tic::END);
    std::vector<std::uint8_t> bytes = program.Bytes();
    // One changed byte near the start is enough for the refusal. The bytes are written by hand as
    // m.out, while LoadProgram gets the path without the extension and adds it itself.
    bytes[2] = 0;
    WriteFile(Path("m.out"), bytes);
    EXPECT_THROW(MakeWorkSpace()->LoadProgram(Path("m"), 4), interpreter::OutFileRead::FileFormatError);
}

TEST_F(LoaderTest, UnknownInstructionAndOperandCodesAreRefused) {
    TestProgram badTic;
    badTic.Emit(66);
    try {
        MakeWorkSpace()->LoadProgram(badTic.Save(Path("t")), 4);
        FAIL();
    } catch (const interpreter::VLWorkSpace::UnknownTicCodeError& error) {
        EXPECT_EQ(error.code, 66u);
    }
    TestProgram badOperand;
    badOperand.AddWords(2);
    // The two data words give Local(0) its storage, so the operand code 38 is the only thing left
    // to refuse.
    badOperand.Emit(tic::NOT_B, {Op::Raw(38), Op::Local(0)});
    try {
        MakeWorkSpace()->LoadProgram(badOperand.Save(Path("o")), 4);
        FAIL();
    } catch (const interpreter::VLWorkSpace::UnknownOpCodeError& error) {
        EXPECT_EQ(error.code, 38u);
    }
}

// Each file breaks one table the loader must check; all are refused as damaged, none is loaded.
struct DamageCase {
    // This becomes the suffix of the test name, so it must be unique in the list and consist of
    // letters, digits and underscores, as GoogleTest demands.
    const char* name;
    // A plain function pointer accepts a lambda only if it captures nothing, so a case must build
    // its program from the argument alone.
    void (*build)(TestProgram&);
};

class DamagedFileTest : public EngineFixture, public ::testing::WithParamInterface<DamageCase> {};

// Each case starts from an empty program and is loaded for target 4, the one a default TestProgram
// is made for, so the target check cannot hide the damage. Only DamagedFileError passes; a refusal
// with another error type fails the case.
TEST_P(DamagedFileTest, IsRefused) {
    TestProgram program;
    GetParam().build(program);
    auto ws = MakeWorkSpace();
    EXPECT_THROW(ws->LoadProgram(program.Save(Path("d")), 4), interpreter::VLWorkSpace::DamagedFileError);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, DamagedFileTest,
    ::testing::Values(DamageCase{"JumpBeyondTheLastInstruction",
                                 [](TestProgram& p) {
                                     // The program has two instructions, numbered 0 and 1, so 2 is
                                     // the first target outside it.
                                     p.Jump(tic::JMP, 2);
                                     p.Emit(tic::END);
                                 }},
                      DamageCase{"LocalBeyondTheDataArea",
                                 [](TestProgram& p) {
                                     p.AddWords(2);
                                     // Offsets count 16-bit words. A 32-bit value at word 1 takes
                                     // words 1 and 2, but only 0 and 1 exist; the start alone is
                                     // inside the area, so the check must include the operand's
                                     // width.
                                     p.Emit(tic::MOV_I32_DD, {Op::Local(1), Op::Local(0)});
                                 }},
                      DamageCase{"SlotBeyondTheDataArea", [](TestProgram& p) { p.Return(0); }},
                      DamageCase{"RangeNotInTheTable",
                                 [](TestProgram& p) {
                                     p.AddWords(2);
                                     // No range has been added, so the range number 1 refers to an
                                     // empty table.
                                     p.Emit(tic::MOV_I16_OD, {Op::SystemArray(3, 1, Op::Local(0)), Op::Local(1)});
                                 }},
                      DamageCase{"RangeOutsideTheData", [](TestProgram& p) { p.AddRange(0, 4); }},
                      DamageCase{"GlobalNameNumberNotInTheList",
                                 [](TestProgram& p) {
                                     p.AddWords(1);
                                     // Numbering starts at 1, which would be the first global if
                                     // there were one.
                                     p.Emit(tic::MOV_I16_DD, {Op::Global(1), Op::Local(0)});
                                 }},
                      DamageCase{"OffsetBeyondTheGlobal",
                                 [](TestProgram& p) {
                                     p.AddWords(2);
                                     const std::uint32_t g = p.AddGlobal("g", VT_I2);
                                     // The global holds two bytes and the instruction moves four,
                                     // so the name is found but the width does not fit.
                                     p.Emit(tic::MOV_I32_DD, {Op::Global(g), Op::Local(0)});
                                 }},
                      DamageCase{"DirectFormOfAnIndexedOperand",
                                 [](TestProgram& p) {
                                     p.AddWords(4);
                                     // An indexed operand has an address only at run time and
                                     // needs the O form of its position, as in MOV_I16_OD. The
                                     // next case is the reverse: a plain local, whose address is
                                     // fixed, in an O position.
                                     p.Emit(tic::MOV_I16_DD, {Op::LocalArray(0, Op::Local(1)), Op::Local(2)});
                                 }},
                      DamageCase{"ObjectFormOfALocal",
                                 [](TestProgram& p) {
                                     p.AddWords(2);
                                     p.Emit(tic::MOV_I16_OD, {Op::Local(0), Op::Local(1)});
                                 }},
                      DamageCase{"InstructionCutByTheSectionEnd",
                                 [](TestProgram& p) {
                                     p.AddWords(2);
                                     // ADD_I16 takes a destination and two sources. With the third
                                     // operand left out, the code section ends where that operand
                                     // should be read.
                                     p.Emit(tic::ADD_I16, {Op::Local(0), Op::Local(1)});
                                 }},
                      DamageCase{"ArgumentOfAnUnpassableType",
                                 [](TestProgram& p) {
                                     p.AddWords(2);
                                     p.CallNamed("_#get_unique_algoblock_num#_", 0, {{{17, Op::Local(0)}}, {}});
                                 }},
                      DamageCase{"GlobalArrayOfNoElements", [](TestProgram& p) { p.AddGlobalArray("a", VT_I2, 0); }},
                      DamageCase{"LocalStringPastTheData",
                                 [](TestProgram& p) {
                                     p.AddWords(8);
                                     // Eight words are 16 bytes, so a string at word 4 has only
                                     // the last 8 of them, less than a string of capacity 8
                                     // occupies. The source at word 0 has the whole area.
                                     p.Emit(tic::MOV_S_OO, {Op::LocalString(4, 8), Op::LocalString(0, 8)});
                                 }}),
    [](const auto& info) { return info.param.name; });

TEST_F(LoaderTest, AnInitialDataSectionLargerThanTheHeadSaysIsRefused) {
    TestProgram program;
    program.AddWords(3);
    // The second argument sets the data size in the head. Here it is 1, although the program has
    // three words of initial data, so the section no longer fits the area the head announces.
    WriteFile(Path("s.out"), program.Bytes(2, 1));
    EXPECT_THROW(MakeWorkSpace()->LoadProgram(Path("s"), 4), interpreter::VLWorkSpace::DamagedFileError);
}

TEST_F(LoaderTest, AFileCutInsideASectionIsAReadError) {
    TestProgram program;
    program.AddWords(8);
    program.Emit(tic::END);
    std::vector<std::uint8_t> bytes = program.Bytes();
    // Three bytes less end the file in the middle of its last section. The head is still valid, so
    // the failure comes from the file class as a ReadError and not from the loader's own table
    // checks.
    bytes.resize(bytes.size() - 3);
    WriteFile(Path("c.out"), bytes);
    EXPECT_THROW(MakeWorkSpace()->LoadProgram(Path("c"), 4), common::FileBaseEx<common::DecodingFileBase>::ReadError);
}

TEST_F(LoaderTest, ACodeFileThatIsNotARegularFileIsRefusedAtTheOpen) {
    // Opening a named pipe that has no writer can block for good, so the loader has to find out
    // what kind of file it has before it waits for data. The guard is declared before the folder
    // and therefore outlives it.
    const testing_peers::HangGuard guard;
    const testing_peers::TemporaryFolder folder;
    for (const testing_peers::NonRegularFile& file : testing_peers::MakeNonRegularFiles(folder, "p", ".out")) {
        // The four characters removed are ".out", the extension given to MakeNonRegularFiles,
        // because LoadProgram appends it again. The error must still name the full path.
        const std::string program = file.path.substr(0, file.path.size() - 4);
        try {
            MakeWorkSpace()->LoadProgram(program, 4);
            ADD_FAILURE() << "loaded " << file.kind;
        } catch (const common::FileBase::NotRegularError& error) {
            EXPECT_EQ(error.FileName(), file.path) << file.kind;
        }
    }
}

TEST_F(LoaderTest, CountsWordsInstructionsAndJumps) {
    TestProgram program;
    program.AddWords(2);
    program.Jump(tic::JMP, 0);                                              // 2 words
    program.Jump(tic::JMPT_D, 0, {Op::Local(0)});                           // 3 words
    program.Emit(tic::ADD_I16, {Op::Local(0), Op::Local(0), Op::Local(1)}); // 4 words
    program.Emit(tic::END);                                                 // 1 word
    auto ws = MakeWorkSpace();
    ws->LoadProgram(program.Save(Path("n")), 4);
    // An instruction takes one word for its code and one for each operand or jump target: 2 + 3 +
    // 4 + 1 = 10.
    EXPECT_EQ(ws->GetCodeSize(), 10u);
    EXPECT_EQ(ws->GetInstructionCount(), 5u);
    EXPECT_EQ(ws->GetJumpCount(), 2u);
    ws->LinkProgram();
    ws->Restart();
    // A single step is used because the first jump leads to itself, so a whole cycle would never
    // reach END.
    ws->ExecuteInstruction();
    EXPECT_EQ(ws->CurrentOrdinal(), 0) << "a jump to ordinal 0 is the first code word";
}

TEST_F(LoaderTest, WithoutDataSizeThereIsNoLocalArea) {
    TestProgram program;
    program.AddWords(2);
    program.Emit(tic::END);
    // A size of 0 is a case of its own and not a size that is too small: the load succeeds, but
    // LocalData() is null. Code that reads local data must allow for that.
    WriteFile(Path("z.out"), program.Bytes(2, 0));
    auto ws = MakeWorkSpace();
    ws->LoadProgram(Path("z"), 4);
    EXPECT_EQ(ws->LocalData(), nullptr);
    EXPECT_EQ(ws->LocalDataBytes(), 0u);
}

TEST_F(LoaderTest, AProgramOfGlobalsOnlyLinksWithoutCodeAndDeclaresThem) {
    TestProgram program;
    // The bytes are a little-endian float: 0x40200000 is 2.5. The lookup below spells the name in
    // capitals, since names of globals are compared without regard to case.
    program.AddGlobal("Level", VT_R4, {0x00, 0x00, 0x20, 0x40});
    auto ws = Load(program);
    EXPECT_EQ(ws->GetCodeSize(), 0u);
    float level = 0;
    std::memcpy(&level, globals_.GetData("LEVEL"), 4);
    EXPECT_EQ(level, 2.5f);
    ws->Restart();
    ws->RunCycle();
    EXPECT_TRUE(ws->IsEnded());
}

TEST_F(LoaderTest, ProgramsShareGlobalsAndRefuseOneDeclaredDifferently) {
    TestProgram first;
    first.AddGlobalArray("Table", VT_I4, 4);
    first.AddGlobal("Count", VT_I2, {7, 0});
    // The returned workspace is not kept, yet the globals stay in globals_ for the programs loaded
    // after it. The second program therefore finds Count already there with 7, and its own initial
    // value of 9 is ignored.
    Load(first, "first");
    TestProgram second;
    second.AddGlobalArray("TABLE", VT_I4, 4);
    second.AddGlobal("count", VT_I2, {9, 0});
    Load(second, "second");
    EXPECT_EQ(*reinterpret_cast<std::int16_t*>(globals_.GetData("Count")), 7) << "the first initial value stays";
    TestProgram third;
    // Type and name match the existing array, so the element count, 5 against 4, is the only
    // difference. The error reports the name as the refused program spells it.
    third.AddGlobalArray("table", VT_I4, 5);
    try {
        Load(third, "third");
        FAIL();
    } catch (const interpreter::VLGlobalDB::VariableTypeError& error) {
        EXPECT_EQ(error.name, "table");
        EXPECT_EQ(error.existingCount, 4u);
        EXPECT_EQ(error.count, 5u);
    }
}

TEST_F(LoaderTest, UnknownFunctionsAndSystemVariablesAreRefused) {
    TestProgram system;
    system.CallSystem(7, 0, {{}, {}});
    try {
        MakeWorkSpace()->LoadProgram(system.Save(Path("s")), 4);
        FAIL();
    } catch (const interpreter::VLWorkSpace::SystemFunctionNotFoundError& error) {
        EXPECT_EQ(error.number, 7u);
    }
    TestProgram named;
    named.CallNamed("Missing", 0, {{}, {}});
    try {
        MakeWorkSpace()->LoadProgram(named.Save(Path("u")), 4);
        FAIL();
    } catch (const interpreter::VLWorkSpace::UserFunctionNotFoundError& error) {
        EXPECT_EQ(error.function, "Missing");
    }
    TestProgram variable;
    variable.AddWords(2);
    // The operand's first number, 1, selects the kind of system variable, but the error reports
    // that kind as 0x200, so the two numberings must not be mixed. Number 6 has no entry in the
    // server database.
    variable.Emit(tic::MOV_R32_DD, {Op::Local(0), Op::System(1, 6)});
    try {
        MakeWorkSpace()->LoadProgram(variable.Save(Path("v")), 4);
        FAIL();
    } catch (const interpreter::VLWorkSpace::VariableNotFoundError& error) {
        EXPECT_EQ(error.kind, 0x200u);
        EXPECT_EQ(error.number, 6u);
    }
}

TEST_F(LoaderTest, LinkingAgainReleasesThePreviousCodeAndKeepsTheData) {
    TestProgram program;
    const std::uint32_t value = program.AddWord(1);
    const std::uint32_t index = program.AddWord(1);
    program.Emit(tic::ADD_I16, {Op::Local(value), Op::Local(value), Op::Local(value)});
    // Array indexes start at 1, so element 1 of the array at value is value itself and the move
    // changes nothing. Counted from 0, it would fetch the word at index and leave 1 instead of 2.
    program.Emit(tic::MOV_I16_DO, {Op::Local(value), Op::LocalArray(value, Op::Local(index))});
    program.Emit(tic::END);
    auto ws = Run(program);
    EXPECT_EQ(Read<std::int16_t>(*ws, value), 2);
    ws->LinkProgram();
    ws->Restart();
    ws->RunCycle();
    // The first cycle makes 1 + 1 = 2 and the second 2 + 2 = 4. Had linking or Restart brought
    // back the initial data, the result would be 2 again.
    EXPECT_EQ(Read<std::int16_t>(*ws, value), 4);
}

} // namespace
} // namespace interpretertest
