// System-database and internal operands in both database modes: which storage each operand designates, bit
// fields, text fields, change flags for the server, and indexes that name no variable.

#include "common/InstructionSet.h"
#include "probe/interpreter/ValueType.h"
#include "probe/interpreter/tests/InterpreterTestSupport.h"

namespace interpretertest {
namespace {

using OperandTest = EngineFixture;

// These are the operand codes passed first to the Op functions for the system database. They are
// not the common::DbVar numbers, which pick a table when a test looks at the database directly.
constexpr std::uint16_t AnalogInputValue = 1, AnalogInputField = 2, AnalogInputArray = 3, DiscreteOutputField = 14,
                        DiscreteOutputArrayField = 16, AnalogInputArrayField = 4;

TEST_F(OperandTest, InControllerModeSourcesReadTheReadArrayAndDestinationsWriteTheWriteArray) {
    float read = 2.5f;
    // Variable numbers start at 1, so variable 2 lies at byte 4. The program copies 2.5 from the
    // read array and then stores 2.5 + 2.5 = 5 in the write array.
    std::memcpy(controllerDB_.Values2(common::DbVarAnalogInput) + 4, &read, 4);
    TestProgram program(3);
    const std::uint32_t local = program.AddFloat(0);
    program.Emit(tic::MOV_R32_DD, {Op::Local(local), Op::System(AnalogInputValue, 2)});
    program.Emit(tic::ADD_R32, {Op::System(AnalogInputValue, 2), Op::Local(local), Op::Local(local)});
    program.Emit(tic::END);
    auto ws = Load(program, "p", 3, true);
    ws->Restart();
    ws->RunCycle();
    float written = 0;
    std::memcpy(&written, controllerDB_.Values(common::DbVarAnalogInput) + 4, 4);
    EXPECT_EQ(Read<float>(*ws, local), 2.5f);
    EXPECT_EQ(written, 5.0f);
}

TEST_F(OperandTest, ABooleanFieldIsOneBitOfItsByte) {
    std::uint8_t* record = controllerDB_.Records(common::DbVarDiscreteOutput) + 58; // record 2
    record[3] = 0xA0;
    TestProgram program(3);
    const std::uint32_t one = program.AddWord(1), zero = program.AddWord(0), seen = program.AddWord(0);
    // The field number 0x1803 means bit 3 of byte 3, so the byte goes from 0xA0 to 0xA0 | 0x08 =
    // 0xA8.
    program.Emit(tic::MOV_B_OD, {Op::Field(DiscreteOutputField, 2, 0x1803), Op::Local(one)});
    program.Emit(tic::MOV_B_DO, {Op::Local(seen), Op::Field(DiscreteOutputField, 2, 0x1803)});
    program.Emit(tic::END);
    auto ws = Load(program, "p", 3, true);
    ws->Restart();
    ws->RunCycle();
    EXPECT_EQ(record[3], 0xA8) << "bit 3 of byte 3 set, the others unchanged";
    EXPECT_EQ(Read<std::uint8_t>(*ws, seen), 1);
    // Only the instructions are dropped. The data words remain, so the offset zero is still valid
    // in the second program, which finds the record as the first one left it.
    program.Code().clear();
    program.Emit(tic::MOV_B_OD, {Op::Field(DiscreteOutputField, 2, 0x1803), Op::Local(zero)});
    program.Emit(tic::END);
    auto cleared = Load(program, "q", 3, true);
    cleared->Restart();
    cleared->RunCycle();
    EXPECT_EQ(record[3], 0xA0);
}

TEST_F(OperandTest, ABitOperandReadsOneOnlyWhenEveryMaskBitIsSet) {
    std::uint8_t byte = 0x05;
    interpreter::SimpleBitOperand both(&byte, 0x05);
    // The byte 0x05 has bits 0 and 2 set. The mask 0x07 also asks for bit 1, so it reads as 0,
    // although two of its three bits match.
    interpreter::SimpleBitOperand more(&byte, 0x07);
    EXPECT_EQ(*static_cast<std::uint8_t*>(both.GetAddress()), 1);
    EXPECT_EQ(*static_cast<std::uint8_t*>(more.GetAddress()), 0);
}

TEST_F(OperandTest, IndexedRecordFieldsFollowTheIndexAndStayInsideTheTable) {
    TestProgram program(3);
    const std::uint32_t numbers = program.AddWord(1);
    program.AddWord(3);
    // The range is a list of record numbers in consecutive data words, here 1 and 3, so the two
    // words must stay next to each other. The index is a record number from that list and not a
    // position in it.
    const std::uint32_t range = program.AddRange(numbers, 2);
    const std::uint32_t index = program.AddWord(3);
    const std::uint32_t value = program.AddFloat(7.5f);
    const std::uint32_t one = program.AddWord(1);
    program.Emit(tic::MOV_R32_OD,
                 {Op::SystemArrayField(AnalogInputArrayField, range, 103, Op::Local(index)), Op::Local(value)});
    program.Emit(tic::MOV_B_OD,
                 {Op::SystemArrayField(DiscreteOutputArrayField, range, 0x0001, Op::Local(index)), Op::Local(one)});
    program.Emit(tic::MOV_R32_OD, {Op::SystemArray(AnalogInputArray, range, Op::Local(index)), Op::Local(value)});
    program.Emit(tic::END);
    auto ws = Load(program, "p", 3, true);
    ws->Restart();
    ws->RunCycle();
    float stored = 0;
    // Record 3 starts after two records of 114 bytes, and the field lies 103 bytes into it, at
    // byte 331. A float there is not aligned, hence the memcpy.
    std::memcpy(&stored, controllerDB_.Records(common::DbVarAnalogInput) + 2 * 114 + 103, 4);
    EXPECT_EQ(stored, 7.5f);
    EXPECT_EQ(controllerDB_.Records(common::DbVarDiscreteOutput)[2 * 58 + 1], 1);
    std::memcpy(&stored, controllerDB_.Values(common::DbVarAnalogInput) + 8, 4);
    EXPECT_EQ(stored, 7.5f);
    EXPECT_FALSE(ws->Faults().HasFault());
    // LocalData() counts bytes and index counts words, hence the factor 2. Restart keeps the
    // changed value, and each of the three indexed moves then reports its own fault without ending
    // the cycle.
    ws->LocalData()[index * 2] = 4;
    ws->Restart();
    ws->RunCycle();
    EXPECT_EQ(ws->Faults().Count(), 3u) << "record 4 does not exist";
}

TEST_F(OperandTest, AnUnknownSystemVariableInARangeIsRefusedAtLoad) {
    TestProgram program(3);
    const std::uint32_t numbers = program.AddWord(2);
    // Variable 9 is missing from the controller database. The program never runs and its index
    // does not select 9, so the refusal comes from checking the numbers of the range during the
    // load.
    program.AddWord(9);
    const std::uint32_t range = program.AddRange(numbers, 2);
    const std::uint32_t index = program.AddWord(1);
    const std::uint32_t value = program.AddFloat(0);
    program.Emit(tic::MOV_R32_DO, {Op::Local(value), Op::SystemArray(AnalogInputArray, range, Op::Local(index))});
    auto ws = MakeWorkSpace(true);
    try {
        ws->LoadProgram(program.Save(Path("r")), 3);
        FAIL();
    } catch (const interpreter::VLWorkSpace::VariableNotFoundError& error) {
        EXPECT_EQ(error.number, 9u);
    }
}

TEST_F(OperandTest, InServerModeWritesFlagTheRecordAndRowsComeFromTheRowMap) {
    TestProgram program;
    const std::uint32_t numbers = program.AddWord(12);
    program.AddWord(5);
    const std::uint32_t range = program.AddRange(numbers, 2);
    const std::uint32_t index = program.AddWord(12);
    const std::uint32_t value = program.AddFloat(1.25f);
    const std::uint32_t seen = program.AddFloat(0);
    program.Emit(tic::MOV_R32_OD, {Op::SystemArray(AnalogInputArray, range, Op::Local(index)), Op::Local(value)});
    program.Emit(tic::MOV_R32_DD, {Op::Local(seen), Op::System(AnalogInputValue, 12)});
    program.Emit(tic::END);
    auto ws = Run(program);
    EXPECT_EQ(Read<float>(*ws, seen), 1.25f);
    // The rows of the server table are those of records 5, 9 and 12. The write to 12 flags row 2,
    // while the read of the same variable flags nothing. Record 9 is not used, so the map goes
    // from row 0 to row 2.
    EXPECT_EQ(serverDB_.Changed(common::DbVarAnalogInput), (std::vector<std::uint32_t>{0, 0, 1}));
    // Being a reference, rows also shows what the second cycle does to the map, which the size
    // check at the end relies on.
    const interpreter::RowMap& rows = *ws->UsedVariables(common::DbVarAnalogInput);
    EXPECT_EQ(rows, (interpreter::RowMap{{5, 0}, {12, 2}}));
    ws->LocalData()[index * 2] = 9; // a record of the server, but not one the program uses
    ws->Restart();
    ws->RunCycle();
    EXPECT_EQ(ws->Faults().Take()->kind, interpreter::RuntimeFaults::Kind::IndexOutOfRange);
    EXPECT_EQ(rows.size(), 2u) << "a lookup never inserts";
}

TEST_F(OperandTest, ServerTextFieldsAreCutAtTheirCapacityAndFlagged) {
    TestProgram program;
    const std::uint32_t text = program.AddString("a long text", 12);
    // The text goes to byte 16 of record 9 with a capacity of 6, which includes the closing zero,
    // so five characters remain. Record 9 is row 1, which starts at byte 32.
    program.Emit(tic::MOV_S_OD, {Op::Field(AnalogInputField, 9, 16, 6), Op::Local(text)});
    program.Emit(tic::END);
    Run(program);
    const char* field = reinterpret_cast<const char*>(serverDB_.Records(common::DbVarAnalogInput) + 32 + 16);
    EXPECT_EQ(std::string(field), "a lon");
    EXPECT_EQ(serverDB_.Changed(common::DbVarAnalogInput)[1], 1u);
}

} // namespace
} // namespace interpretertest
