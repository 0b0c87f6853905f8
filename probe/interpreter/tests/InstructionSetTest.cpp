// Every instruction family through small emitted programs: the operands are locals, the program is
// loaded, linked and run to END, and the destination's bytes are compared.

#include "common/InstructionSet.h"

#include "probe/interpreter/BuiltinFunctionRegistry.h"
#include "probe/interpreter/ValueType.h"
#include "probe/interpreter/tests/InterpreterTestSupport.h"

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <tuple>

namespace interpretertest {
namespace {

using Bytes = std::vector<std::uint8_t>;

template <class T> Bytes Of(T value) {
    Bytes bytes(sizeof value);
    std::memcpy(bytes.data(), &value, sizeof value);
    return bytes;
}
Bytes I8(std::int8_t v) {
    return Of(v);
}
Bytes I16(std::int16_t v) {
    return Of(v);
}
Bytes I32(std::int32_t v) {
    return Of(v);
}
Bytes R32(float v) {
    return Of(v);
}
Bytes R64(double v) {
    return Of(v);
}
Bytes U8(std::uint8_t v) {
    return Of(v);
}

struct ValueCase {
    const char* name;
    tic::Code tic;
    Bytes a;
    std::optional<Bytes> b; // present for the two-source instructions
    Bytes expected;
};

// Places the sources in 8-byte locals (so every width reads from its own), the destination in a zeroed one.
std::uint32_t AddLocal(TestProgram& program, const Bytes& bytes) {
    const std::uint32_t offset = program.AddWords(4);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        program.Data()[offset + i / 2] |= static_cast<std::uint16_t>(bytes[i] << (8 * (i % 2)));
    }
    return offset;
}

class InstructionSetTest : public EngineFixture, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(InstructionSetTest, StoresTheResult) {
    const ValueCase& c = GetParam();
    TestProgram program;
    const std::uint32_t d = program.AddWords(4);
    const std::uint32_t a = AddLocal(program, c.a);
    if (c.b) {
        const std::uint32_t b = AddLocal(program, *c.b);
        program.Emit(static_cast<std::uint16_t>(c.tic), {Op::Local(d), Op::Local(a), Op::Local(b)});
    } else {
        program.Emit(static_cast<std::uint16_t>(c.tic), {Op::Local(d), Op::Local(a)});
    }
    program.Emit(tic::END);
    auto ws = Run(program);
    ASSERT_TRUE(ws->IsEnded());
    const Bytes result(ws->LocalData() + d * 2, ws->LocalData() + d * 2 + c.expected.size());
    EXPECT_EQ(result, c.expected);
    EXPECT_FALSE(ws->Faults().HasFault());
}

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Infinity = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Families, InstructionSetTest,
    ::testing::Values(ValueCase{"AddI16Wraps", tic::ADD_I16, I16(30000), I16(10000), I16(-25536)},
                      ValueCase{"MulI8Wraps", tic::MUL_I8, I8(16), I8(16), I8(0)},
                      ValueCase{"DivI8MostNegativeByMinusOne", tic::DIV_I8, I8(-128), I8(-1), I8(-128)},
                      ValueCase{"DivI16TruncatesTowardZero", tic::DIV_I16, I16(-7), I16(2), I16(-3)},
                      ValueCase{"SubI32Wraps", tic::SUB_I32, I32(INT32_MIN), I32(1), I32(INT32_MAX)},
                      ValueCase{"NegI32", tic::NEG_I32, I32(5), std::nullopt, I32(-5)},
                      ValueCase{"NegI16OfMostNegative", tic::NEG_I16, I16(-32768), std::nullopt, I16(-32768)},
                      ValueCase{"LtI32", tic::LT_I32, I32(-1), I32(0), U8(1)},
                      ValueCase{"LeI8Equal", tic::LE_I8, I8(5), I8(5), U8(1)},
                      ValueCase{"EqI16", tic::EQ_I16, I16(7), I16(8), U8(0)},
                      ValueCase{"NeI32", tic::NE_I32, I32(7), I32(8), U8(1)},
                      ValueCase{"AddR32RoundsToSingle", tic::ADD_R32, R32(0.1f), R32(0.2f),
                                R32(static_cast<float>(static_cast<double>(0.1f) + static_cast<double>(0.2f)))},
                      ValueCase{"DivR64ByZeroIsInfinity", tic::DIV_R64, R64(1.0), R64(0.0), R64(Infinity)},
                      ValueCase{"LtR32WithNaN", tic::LT_R32, R32(static_cast<float>(NaN)), R32(1.0f), U8(0)},
                      ValueCase{"NeR32WithNaN", tic::NE_R32, R32(static_cast<float>(NaN)), R32(1.0f), U8(1)},
                      ValueCase{"EqR64WithNaN", tic::EQ_R64, R64(NaN), R64(NaN), U8(0)},
                      ValueCase{"MulR64", tic::MUL_R64, R64(1.5), R64(-4.0), R64(-6.0)},
                      ValueCase{"MovI32", tic::MOV_I32_DD, I32(123456), std::nullopt, I32(123456)},
                      ValueCase{"MovR64", tic::MOV_R64_DD, R64(2.5), std::nullopt, R64(2.5)}),
    [](const auto& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(Logical, InstructionSetTest,
                         ::testing::Values(ValueCase{"NotOfTwo", tic::NOT_B, U8(2), std::nullopt, U8(0)},
                                           ValueCase{"NotOfZero", tic::NOT_B, U8(0), std::nullopt, U8(1)},
                                           ValueCase{"AndOfTwoAndOne", tic::AND_B, U8(2), U8(1), U8(1)},
                                           ValueCase{"AndWithZero", tic::AND_B, U8(1), U8(0), U8(0)},
                                           ValueCase{"OrOfZeros", tic::OR_B, U8(0), U8(0), U8(0)},
                                           ValueCase{"EqComparesBytes", tic::EQ_B, U8(2), U8(1), U8(0)},
                                           ValueCase{"NeComparesBytes", tic::NE_B, U8(2), U8(1), U8(1)},
                                           ValueCase{"MovByte", tic::MOV_B_DD, U8(1), std::nullopt, U8(1)},
                                           ValueCase{"MovWord32", tic::MOV_W32_DD, I32(-9), std::nullopt, I32(-9)},
                                           ValueCase{"MovUnsignedByte", tic::MOV_U8_DD, U8(200), std::nullopt,
                                                     U8(200)}),
                         [](const auto& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    Conversions, InstructionSetTest,
    ::testing::Values(ValueCase{"R64ToI32Truncates", tic::CVT_R64_I32, R64(3.99), std::nullopt, I32(3)},
                      ValueCase{"NegativeR64ToI32Truncates", tic::CVT_R64_I32, R64(-3.99), std::nullopt, I32(-3)},
                      ValueCase{"R64OutOfRangeIsIndefinite", tic::CVT_R64_I32, R64(1e10), std::nullopt, I32(INT32_MIN)},
                      ValueCase{"R32ToI16", tic::CVT_R32_I16, R32(-2.7f), std::nullopt, I16(-2)},
                      ValueCase{"R64NaNToI16IsIndefiniteCut", tic::CVT_R64_I16, R64(NaN), std::nullopt, I16(0)},
                      ValueCase{"I32ToI16KeepsLowBytes", tic::CVT_I32_I16, I32(70000), std::nullopt, I16(4464)},
                      ValueCase{"I16ToI8KeepsLowByte", tic::CVT_I16_I8, I16(300), std::nullopt, I8(44)},
                      ValueCase{"I8ToI16SignExtends", tic::CVT_I8_I16, I8(-1), std::nullopt, I16(-1)},
                      ValueCase{"I32ToR32Rounds", tic::CVT_I32_R32, I32(16777217), std::nullopt, R32(16777216.0f)},
                      ValueCase{"I64ToI32Copies", tic::CVT_I64_I32, I32(-5), std::nullopt, I32(-5)},
                      ValueCase{"BoolToR64", tic::CVT_B_R64, U8(1), std::nullopt, R64(1.0)},
                      ValueCase{"BoolIsASignedByte", tic::CVT_B_I16, U8(0xFF), std::nullopt, I16(-1)},
                      ValueCase{"I16ToBool", tic::CVT_I16_B, I16(2), std::nullopt, U8(1)},
                      ValueCase{"R64ZeroToBool", tic::CVT_R64_B, R64(-0.0), std::nullopt, U8(0)},
                      ValueCase{"R64ToR32Rounds", tic::CVT_R64_R32, R64(0.1), std::nullopt, R32(0.1f)},
                      ValueCase{"U8ToI16ZeroExtends", tic::CVT_U8_I16, U8(0xFF), std::nullopt, I16(255)},
                      ValueCase{"I16ToW32SignExtends", tic::CVT_I16_W32, I16(-2), std::nullopt, I32(-2)},
                      ValueCase{"W32ToI16KeepsLowHalf", tic::CVT_W32_I16, I32(0x12345), std::nullopt, I16(0x2345)},
                      ValueCase{"U8ToW32ZeroExtends", tic::CVT_U8_W32, U8(0x80), std::nullopt, I32(128)},
                      ValueCase{"W32ToU8KeepsLowByte", tic::CVT_W32_U8, I32(0x1FF), std::nullopt, U8(0xFF)},
                      ValueCase{"I16ToU8KeepsLowByte", tic::CVT_I16_U8, I16(0x102), std::nullopt, U8(2)}),
    [](const auto& info) { return info.param.name; });

// Integer division faults give a defined result, go on to the next instruction and name the instruction. The
// destination starts with a mark, which a division by zero leaves in place.
struct FaultCase {
    const char* name;
    tic::Code tic;
    Bytes a, b, expected;
    interpreter::RuntimeFaults::Kind kind;
};

constexpr std::int32_t DestinationMark = 0x5A5B5C5D;

class DivisionFaultTest : public EngineFixture, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(DivisionFaultTest, GivesADefinedResultAndAFault) {
    const FaultCase& c = GetParam();
    TestProgram program;
    const std::uint32_t d = AddLocal(program, I32(DestinationMark));
    const std::uint32_t a = AddLocal(program, c.a);
    const std::uint32_t b = AddLocal(program, c.b);
    const std::uint32_t after = program.AddWords(2);
    program.Emit(tic::MOV_I16_DD, {Op::Local(after), Op::Local(after)});
    program.Emit(static_cast<std::uint16_t>(c.tic), {Op::Local(d), Op::Local(a), Op::Local(b)});
    program.Emit(tic::NOT_B, {Op::Local(after), Op::Local(after)});
    program.Emit(tic::END);
    auto ws = Run(program);
    EXPECT_EQ(Bytes(ws->LocalData() + d * 2, ws->LocalData() + d * 2 + c.expected.size()), c.expected);
    EXPECT_EQ(Read<std::uint8_t>(*ws, after), 1) << "execution goes on after the fault";
    const auto fault = ws->Faults().Take();
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->kind, c.kind);
    EXPECT_EQ(fault->word, 3u) << "the second instruction, behind the three words of the first";
    EXPECT_EQ(ws->OrdinalAt(fault->word), 1);
}

INSTANTIATE_TEST_SUITE_P(Division, DivisionFaultTest,
                         ::testing::Values(FaultCase{"I32ByZero", tic::DIV_I32, I32(7), I32(0), I32(DestinationMark),
                                                     interpreter::RuntimeFaults::Kind::DivisionByZero},
                                           FaultCase{"I16ByZero", tic::DIV_I16, I16(7), I16(0), I16(0x5C5D),
                                                     interpreter::RuntimeFaults::Kind::DivisionByZero},
                                           FaultCase{"I8ByZero", tic::DIV_I8, I8(-7), I8(0), I8(0x5D),
                                                     interpreter::RuntimeFaults::Kind::DivisionByZero},
                                           FaultCase{"I32MostNegativeByMinusOne", tic::DIV_I32, I32(INT32_MIN), I32(-1),
                                                     I32(INT32_MIN),
                                                     interpreter::RuntimeFaults::Kind::DivisionOverflow}),
                         [](const auto& info) { return info.param.name; });

using ControlTest = EngineFixture;

// The counter and the step of the loop EmitTurnsThenALanding lays out, for the instructions of its body.
struct LoopTurns {
    std::uint32_t counter, one;
};

// Lays out a loop of three turns: the counter's step, `body`, and the jump back while the counter is below three;
// after the turns, once, `beforeLanding` and a jump onto the instruction at `landing`, after which the cycle ends.
void EmitTurnsThenALanding(
    TestProgram& program, std::uint32_t landing, const std::function<void(const LoopTurns&)>& body,
    const std::function<void(const LoopTurns&)>& beforeLanding = [](const LoopTurns&) {}) {
    const LoopTurns loop{program.AddWord(0), program.AddWord(1)};
    const std::uint32_t limit = program.AddWord(3), flag = program.AddWord(0);
    const std::uint32_t again = program.AddWord(1), no = program.AddWord(0);
    program.Emit(tic::ADD_I16, {Op::Local(loop.counter), Op::Local(loop.counter), Op::Local(loop.one)});
    body(loop);
    program.Emit(tic::LT_I16, {Op::Local(flag), Op::Local(loop.counter), Op::Local(limit)});
    program.Jump(tic::JMPT_D, 0, {Op::Local(flag)});
    // Past the END after it.
    program.Jump(tic::JMPT_D, program.Ordinal() + 2, {Op::Local(again)});
    program.Emit(tic::END);
    program.Emit(tic::MOV_B_DD, {Op::Local(again), Op::Local(no)});
    beforeLanding(loop);
    program.Jump(tic::JMP, landing);
}

TEST_F(ControlTest, JumpsGoToTheirTargetsAndConditionsTestTheWholeByte) {
    TestProgram program;
    const std::uint32_t condition = program.AddWord(2);
    const std::uint32_t counter = program.AddWord(0);
    const std::uint32_t one = program.AddWord(1);
    const std::uint32_t zero = program.AddWord(0);
    program.Jump(tic::JMPT_D, 2, {Op::Local(condition)});                                 // 0: taken
    program.Emit(tic::ADD_I16, {Op::Local(counter), Op::Local(counter), Op::Local(one)}); // 1: skipped
    program.Jump(tic::JMPT_D, 1, {Op::Local(zero)});                                      // 2: not taken
    program.Jump(tic::JMP, 5);                                                            // 3
    program.Emit(tic::ADD_I16, {Op::Local(counter), Op::Local(counter), Op::Local(one)}); // 4: skipped
    program.Emit(tic::END);                                                               // 5
    auto ws = Load(program);
    ws->Restart();
    EXPECT_EQ(ws->CurrentOrdinal(), 0);
    ws->ExecuteInstruction();
    EXPECT_EQ(ws->CurrentOrdinal(), 2);
    ws->ExecuteInstruction();
    EXPECT_EQ(ws->CurrentOrdinal(), 3);
    ws->ExecuteInstruction();
    EXPECT_EQ(ws->CurrentOrdinal(), 5);
    EXPECT_FALSE(ws->IsEnded());
    ws->ExecuteInstruction();
    EXPECT_TRUE(ws->IsEnded());
    EXPECT_EQ(ws->CurrentOrdinal(), -1) << "behind the last instruction";
    EXPECT_EQ(Read<std::int16_t>(*ws, counter), 0);
    ws->Restart();
    EXPECT_FALSE(ws->IsEnded());
    EXPECT_EQ(ws->CurrentOrdinal(), 0);
}

TEST_F(ControlTest, GosubReturnsBehindItselfThroughAnOrdinalInTheSlot) {
    TestProgram program;
    const std::uint32_t slot = program.AddWords(2);
    const std::uint32_t value = program.AddWord(0);
    const std::uint32_t three = program.AddWord(3);
    program.Gosub(3, slot);                                                             // 0
    program.Emit(tic::ADD_I16, {Op::Local(value), Op::Local(value), Op::Local(value)}); // 1: doubles
    program.Emit(tic::END);                                                             // 2
    program.Emit(tic::MOV_I16_DD, {Op::Local(value), Op::Local(three)});                // 3: the unit
    program.Return(slot);                                                               // 4
    auto ws = Load(program);
    ws->Restart();
    ws->ExecuteInstruction();
    EXPECT_EQ(ws->CurrentOrdinal(), 3);
    EXPECT_EQ(Read<std::uint32_t>(*ws, slot), 1u);
    ws->RunCycle();
    EXPECT_TRUE(ws->IsEnded());
    EXPECT_EQ(Read<std::int16_t>(*ws, value), 6);
    EXPECT_FALSE(ws->Faults().HasFault());
}

// A return goes where its slot says, not behind the call made last: behind the outer call after an inner one has
// returned, and where the unit has rewritten its slot to. Stepped and in a whole cycle alike.
TEST_F(ControlTest, AReturnGoesWhereItsSlotSaysWhicheverCallWasLast) {
    struct Case {
        const char* name;
        bool nested;
        std::int16_t value;
    };
    for (const Case& c : {Case{"an inner call returned first", true, 101}, Case{"the slot rewritten", false, 10}}) {
        SCOPED_TRACE(c.name);
        TestProgram program;
        const std::uint32_t outer = program.AddWords(2), inner = program.AddWords(2), three = program.AddDword(3);
        const std::uint32_t value = program.AddWord(0), one = program.AddWord(1), ten = program.AddWord(10),
                            hundred = program.AddWord(100);
        program.Gosub(5, outer);                                                          // 0
        program.Emit(tic::ADD_I16, {Op::Local(value), Op::Local(value), Op::Local(one)}); // 1: behind the call
        program.Emit(tic::END);                                                           // 2
        program.Emit(tic::ADD_I16, {Op::Local(value), Op::Local(value), Op::Local(ten)}); // 3: where a slot may say
        program.Emit(tic::END);                                                           // 4
        if (c.nested) {
            program.Gosub(8, inner); // 5: the outer unit
            program.Emit(tic::ADD_I16, {Op::Local(value), Op::Local(value), Op::Local(hundred)});
            program.Return(outer);
            program.Return(inner); // 8: the inner unit
        } else {
            program.Emit(tic::MOV_I32_DD, {Op::Local(outer), Op::Local(three)}); // 5
            program.Return(outer);
        }
        for (const bool stepped : {true, false}) {
            SCOPED_TRACE(stepped ? "stepped" : "a whole cycle");
            auto ws = Load(program);
            ws->Restart();
            if (stepped) {
                for (int step = 0; step < 20 && !ws->IsEnded(); ++step) {
                    ws->ExecuteInstruction();
                }
            } else {
                ws->RunCycle();
            }
            EXPECT_TRUE(ws->IsEnded());
            EXPECT_EQ(Read<std::int16_t>(*ws, value), c.value);
            EXPECT_FALSE(ws->Faults().HasFault());
        }
    }
}

TEST_F(ControlTest, AReturnToNoInstructionEndsTheCycleWithAFault) {
    TestProgram program;
    const std::uint32_t slot = program.AddDword(99);
    program.Return(slot);
    program.Emit(tic::END);
    auto ws = Run(program);
    EXPECT_TRUE(ws->IsEnded());
    ASSERT_TRUE(ws->Faults().HasFault());
    EXPECT_EQ(ws->Faults().Take()->kind, interpreter::RuntimeFaults::Kind::BadReturnAddress);
}

// A damaged file whose code calls its first instruction, or returns to it, never ends its cycle: the cycle ends with a
// fault at the jump that reaches the bound, after exactly that many jumps, and the next cycle counts afresh.
TEST_F(ControlTest, ACycleThatNeverEndsStopsAtTheBoundWithAFault) {
    for (const bool calls : {true, false}) {
        SCOPED_TRACE(calls ? "a call of the first instruction" : "a return to the first instruction");
        auto ws = Load(EndlessCycleProgram(calls));
        ws->Restart();
        EXPECT_EQ(ws->RunCycle(), 2 * interpreter::VLWorkSpace::CycleJumpLimit);
        EXPECT_TRUE(ws->IsEnded());
        const auto fault = ws->Faults().Take();
        ASSERT_TRUE(fault);
        EXPECT_EQ(fault->kind, interpreter::RuntimeFaults::Kind::EndlessCycle);
        EXPECT_EQ(ws->OrdinalAt(fault->word), 1);
        ws->Restart();
        EXPECT_EQ(ws->RunCycle(1000), 1000u);
        EXPECT_FALSE(ws->IsEnded());
        EXPECT_FALSE(ws->Faults().HasFault());
    }
}

// A loop of a comparison and its conditional jump back, and a loop of two jumps, each of which a whole cycle joins
// into one dispatch: the fault of the cycle that never ends is at the jump that reaches the bound all the same, as
// where the instructions run one by one, and the cycle stops there (after the first of the two jumps).
TEST_F(ControlTest, ACycleThatNeverEndsInAJoinedJumpStopsAtTheJump) {
    TestProgram compared;
    const std::uint32_t flag = compared.AddWord(0), zero = compared.AddWord(0), one = compared.AddWord(1);
    compared.Emit(tic::LT_I16, {Op::Local(flag), Op::Local(zero), Op::Local(one)});
    compared.Jump(tic::JMPT_D, 0, {Op::Local(flag)});
    compared.Emit(tic::END);
    // After the conditional jump, the bound falls on the first jump of a joined two.
    TestProgram jumps;
    jumps.Jump(tic::JMPT_D, 1, {Op::Local(jumps.AddWord(1))});
    jumps.Jump(tic::JMP, 2);
    jumps.Jump(tic::JMP, 1);
    jumps.Emit(tic::END);
    constexpr std::uint64_t bound = interpreter::VLWorkSpace::CycleJumpLimit;
    for (const auto& [name, program, executed] :
         {std::tuple{"a comparison and its jump", &compared, 2 * bound}, std::tuple{"two jumps", &jumps, bound}}) {
        for (const bool joined : {true, false}) {
            SCOPED_TRACE(std::string(name) + (joined ? ", a whole cycle" : ", a cycle with a limit"));
            auto ws = Load(*program);
            ws->Restart();
            EXPECT_EQ(ws->RunCycle(joined ? UINT64_MAX : 4 * bound), executed);
            const auto fault = ws->Faults().Take();
            ASSERT_TRUE(fault);
            EXPECT_EQ(fault->kind, interpreter::RuntimeFaults::Kind::EndlessCycle);
            EXPECT_EQ(ws->OrdinalAt(fault->word), 1);
        }
    }
}

TEST_F(ControlTest, CodeWithoutEndStopsAtItsEndWithAFault) {
    TestProgram program;
    const std::uint32_t a = program.AddWord(1);
    program.Emit(tic::MOV_I16_DD, {Op::Local(a), Op::Local(a)});
    auto ws = Run(program);
    EXPECT_TRUE(ws->IsEnded());
    const auto fault = ws->Faults().Take();
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->kind, interpreter::RuntimeFaults::Kind::CodeOverrun);
    EXPECT_EQ(ws->CurrentOrdinal(), -1);
}

TEST_F(ControlTest, TimerInstructionsSetAndClearTheRunningWord) {
    TestProgram program;
    const std::uint32_t index = program.AddWord(2);
    program.Timer(tic::TSTART_D, Op::Internal(27, 1));
    program.Timer(tic::TSTART_O, Op::InternalArray(30, Op::Local(index)));
    program.Timer(tic::TSTOP_D, Op::Internal(31, 3));
    program.Emit(tic::END);
    *internal_.GetTimerFlag(242, 3) = 1;
    Run(program);
    EXPECT_EQ(*internal_.GetTimerFlag(240, 1), 1u);
    EXPECT_EQ(*internal_.GetTimerFlag(241, 2), 1u);
    EXPECT_EQ(*internal_.GetTimerFlag(241, 1), 0u);
    EXPECT_EQ(*internal_.GetTimerFlag(242, 3), 0u);
}

using StringMoveTest = EngineFixture;

TEST_F(StringMoveTest, DirectMovesCutAtTheDestinationCapacity) {
    TestProgram program;
    const std::uint32_t source = program.AddString(std::string(300, 'x'), 302);
    const std::uint32_t target = program.AddString("", 256);
    program.Emit(tic::MOV_S_DD, {Op::Local(target), Op::Local(source)});
    program.Emit(tic::END);
    auto ws = Run(program);
    EXPECT_EQ(Read<std::uint32_t>(*ws, target + 2), 255u);
    const char* text = reinterpret_cast<const char*>(ws->LocalData() + (target + 4) * 2);
    EXPECT_EQ(std::string(text), std::string(255, 'x'));
}

TEST_F(StringMoveTest, AnEmptyObjectTextClearsTheDirectDestination) {
    TestProgram program;
    const std::uint32_t source = program.AddString("", 8);
    const std::uint32_t target = program.AddString("abc", 8);
    program.Emit(tic::MOV_S_DO, {Op::Local(target), Op::LocalString(source, 8)});
    program.Emit(tic::END);
    auto ws = Run(program);
    EXPECT_EQ(Read<std::uint32_t>(*ws, target + 2), 0u);
    EXPECT_EQ(Read<std::uint8_t>(*ws, target + 4), 0);
}

TEST_F(StringMoveTest, ALocalStringOfEightWordsHoldsSevenCharacters) {
    TestProgram program;
    const std::uint32_t source = program.AddString("0123456789", 12);
    const std::uint32_t target = program.AddWords(8);
    program.Emit(tic::MOV_S_OD, {Op::LocalString(target, 8), Op::Local(source)});
    program.Emit(tic::END);
    auto ws = Run(program);
    EXPECT_EQ(Read<std::uint32_t>(*ws, target), 8u);
    EXPECT_EQ(Read<std::uint32_t>(*ws, target + 2), 7u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(ws->LocalData() + (target + 4) * 2)), "0123456");
}

// A move of an empty or short text, as a function's text result moves into a variable, leaves exactly that text:
// its length and terminator written over a longer text the destination held, in a text of the area and in a Стр
// variable's cell, one move after another.
TEST_F(StringMoveTest, AnEmptyOrShortTextMovedOverALongerOneLeavesJustItself) {
    for (const std::string moved : {"", "a", "abcdefghijklmno"}) {
        SCOPED_TRACE("'" + moved + "'");
        TestProgram program;
        const std::uint32_t longer = program.AddString("a longer text held before", 28);
        const std::uint32_t source = program.AddString(moved, 18);
        const std::uint32_t target = program.AddString("", 28);
        const std::uint32_t cell = program.AddWords(2);
        program.Emit(tic::MOV_S_DD, {Op::Local(target), Op::Local(longer)});
        program.Emit(tic::MOV_S_DD, {Op::Local(cell), Op::Local(longer)});
        program.Emit(tic::MOV_S_DD, {Op::Local(target), Op::Local(source)});
        program.Emit(tic::MOV_S_DD, {Op::Local(cell), Op::Local(source)});
        program.Emit(tic::END);
        auto ws = Run(program);
        EXPECT_EQ(Read<std::uint32_t>(*ws, target + 2), moved.size());
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(ws->LocalData() + (target + 4) * 2)), moved);
        EXPECT_EQ(ws->LocalText(ws->LocalData() + cell * 2), moved);
    }
}

// A direct text's storage is known only as far as the end of its area: the capacity word, which the program
// can overwrite, never lets a copy run past the end of the local data.
TEST_F(StringMoveTest, ACapacityWordLargerThanItsStorageCannotReachBeyondTheDataArea) {
    TestProgram program;
    const std::uint32_t source = program.AddString(std::string(40, 'y'), 42);
    const std::uint32_t target = program.AddString("", 4);
    program.Emit(tic::MOV_I32_DD, {Op::Local(target), Op::Local(source + 2)}); // capacity := 40
    program.Emit(tic::MOV_S_DD, {Op::Local(target), Op::Local(source)});
    program.Emit(tic::END);
    auto ws = Run(program);
    EXPECT_EQ(Read<std::uint32_t>(*ws, target + 2), 3u);
    EXPECT_EQ(ws->LocalDataBytes(), (target + 6) * 2u);
}

// A Стр variable's cell is two words, too small for a text: it refers to a text the workspace keeps, wherever the
// cell lies in the area (last, or before other data whose words must stay as they are) and whichever move reads or
// writes it; a kept text holds 255 characters, as a global text does.
TEST_F(StringMoveTest, ATwoWordTextCellRefersToATextKeptOutsideTheArea) {
    for (const bool cellsLast : {false, true}) {
        SCOPED_TRACE(cellsLast ? "cells last in the area" : "cells before other data");
        TestProgram program;
        const std::uint32_t ready = program.AddString("ready", 8);
        const std::uint32_t longText = program.AddString(std::string(300, 'x'), 302);
        const std::uint32_t object = program.AddWords(8);
        const std::uint32_t source = program.AddWords(12);
        const std::uint32_t neighbour = cellsLast ? 0 : program.AddDword(0x12345678);
        const std::uint32_t first = program.AddWords(2);
        const std::uint32_t second = program.AddWords(2);
        const std::uint32_t third = program.AddWords(2);
        const std::uint32_t after = cellsLast ? 0 : program.AddDword(0x9ABCDEF0);
        program.Emit(tic::MOV_S_DD, {Op::Local(first), Op::Local(ready)});
        program.Emit(tic::MOV_S_DD, {Op::Local(second), Op::Local(first)});
        program.Emit(tic::MOV_S_OD, {Op::LocalString(object, 8), Op::Local(second)});
        program.Emit(tic::MOV_S_OD, {Op::LocalString(source, 12), Op::Local(longText)});
        program.Emit(tic::MOV_S_DO, {Op::Local(third), Op::LocalString(source, 12)});
        program.Emit(tic::MOV_S_DD, {Op::Local(third), Op::Local(longText)});
        program.Emit(tic::END);
        auto ws = Run(program);
        const auto text = [&](std::uint32_t offset) {
            return std::string(ws->LocalText(ws->LocalData() + offset * 2));
        };
        EXPECT_EQ(text(first), "ready");
        EXPECT_EQ(text(second), "ready");
        EXPECT_EQ(text(object), "ready");
        EXPECT_EQ(text(third), std::string(255, 'x'));
        for (const std::uint32_t cell : {first, second, third}) {
            EXPECT_EQ(Read<std::uint32_t>(*ws, cell), 0u) << cell;
        }
        if (!cellsLast) {
            EXPECT_EQ(Read<std::uint32_t>(*ws, neighbour), 0x12345678u);
            EXPECT_EQ(Read<std::uint32_t>(*ws, after), 0x9ABCDEF0u);
        }
        EXPECT_EQ(ws->LocalDataBytes(), ((cellsLast ? third : after) + 2) * 2u);
    }
}

using BlockTest = EngineFixture;

TEST_F(BlockTest, ALoadBeforeAnySaveClearsTheBlockAndSavesOfOtherLengthsChangeNothing) {
    interpreter::BuiltinFunctionRegistry::Instance().ClearAll();
    TestProgram program;
    const std::uint32_t instance = program.AddWord(1);
    const std::uint32_t block = program.AddDword(0x11223344);
    program.Block(tic::LOAD_BLOCK, {7, 8, instance, 0, block, 2});
    program.Emit(tic::END);
    auto ws = Run(program);
    EXPECT_EQ(Read<std::uint32_t>(*ws, block), 0u);

    TestProgram save;
    const std::uint32_t saveInstance = save.AddWord(1);
    const std::uint32_t saveBlock = save.AddDword(0xCAFE);
    save.AddWord(0);
    save.Block(tic::SAVE_BLOCK, {7, 8, saveInstance, 0, saveBlock, 3}); // another length: refused
    save.Block(tic::SAVE_BLOCK, {7, 9, saveInstance, 0, saveBlock, 2});
    save.Block(tic::LOAD_BLOCK, {7, 9, saveInstance, 0, saveBlock + 1, 2});
    save.Emit(tic::END);
    auto saved = Run(save);
    EXPECT_EQ(Read<std::uint16_t>(*saved, saveBlock + 1), 0xCAFE);
    std::uint8_t area[4] = {1, 1, 1, 1};
    EXPECT_EQ(interpreter::BuiltinFunctionRegistry::Instance().Store().LoadBlock(7, 1, 8, area, 4), 1);
    EXPECT_EQ(area[0], 0) << "the refused save left the zero block of the first load";
}

using IndexTest = EngineFixture;

TEST_F(IndexTest, IndexesOutsideTheirArrayAreFaultsAndTouchNothing) {
    TestProgram program;
    const std::uint32_t index = program.AddWord(0);
    const std::uint32_t array = program.AddWords(3);
    const std::uint32_t guard = program.AddWord(77);
    const std::uint32_t value = program.AddWord(-1);
    const std::uint32_t global = program.AddGlobalArray("Table", VT_I2, 2);
    program.Emit(tic::MOV_I16_OD, {Op::LocalArray(array, Op::Local(index)), Op::Local(value)});
    program.Emit(tic::MOV_I16_OD, {Op::GlobalArray(global, 0, Op::Local(index)), Op::Local(value)});
    program.Emit(tic::MOV_I16_OD, {Op::InternalArray(26, Op::Local(index)), Op::Local(value)});
    program.Emit(tic::END);
    for (const std::int16_t bad : {0, -1, 17}) {
        program.Data()[index] = static_cast<std::uint16_t>(bad);
        auto ws = Run(program);
        EXPECT_EQ(Read<std::int16_t>(*ws, guard), 77) << bad;
        EXPECT_EQ(ws->Faults().Count(), 3u) << bad;
        EXPECT_EQ(ws->Faults().Take()->kind, interpreter::RuntimeFaults::Kind::IndexOutOfRange);
    }
    program.Data()[index] = 2;
    auto ws = Run(program);
    EXPECT_EQ(Read<std::int16_t>(*ws, array + 1), -1);
    EXPECT_EQ(*reinterpret_cast<std::int16_t*>(globals_.GetData("table") + 2), -1);
    EXPECT_FALSE(ws->Faults().HasFault());
}

// A whole cycle runs comparisons with the conditional jump after them, counter steps with the jump back and moves
// from indexed elements as one dispatch each: it must leave the data and the count of instructions that running
// the instructions one by one leaves, also when a jump lands on an instruction inside such a sequence.
TEST_F(ControlTest, JoinedSequencesRunAsTheirInstructionsOneByOne) {
    TestProgram program;
    const std::uint32_t i = program.AddWord(0), one = program.AddWord(1), limit = program.AddWord(5);
    const std::uint32_t flag = program.AddWord(1), element = program.AddWord(0);
    const std::uint32_t array = program.AddWords(5);
    for (std::uint32_t k = 0; k < 5; ++k) {
        program.Data()[array + k] = static_cast<std::uint16_t>(10 * (k + 1));
    }
    const std::uint32_t wide = program.AddDword(0), sum = program.AddDword(0);
    const std::uint32_t steps = program.AddDword(0), stepOne = program.AddDword(1);
    const std::uint32_t x = program.AddDouble(0), half = program.AddDouble(0.5), xLimit = program.AddDouble(3);
    program.Jump(tic::JMP, 6);
    program.Emit(tic::ADD_I16, {Op::Local(i), Op::Local(i), Op::Local(one)});
    program.Emit(tic::MOV_I16_DO, {Op::Local(element), Op::LocalArray(array, Op::Local(i))});
    program.Emit(tic::CVT_I16_I32, {Op::Local(wide), Op::Local(element)});
    program.Emit(tic::ADD_I32, {Op::Local(sum), Op::Local(sum), Op::Local(wide)});
    program.Emit(tic::LT_I16, {Op::Local(flag), Op::Local(i), Op::Local(limit)});
    program.Jump(tic::JMPT_D, 1, {Op::Local(flag)});
    program.Emit(tic::ADD_R64, {Op::Local(x), Op::Local(x), Op::Local(half)});
    program.Emit(tic::LT_R64, {Op::Local(flag), Op::Local(x), Op::Local(xLimit)});
    program.Jump(tic::JMPT_D, 11, {Op::Local(flag)});
    program.Jump(tic::JMP, 13);
    program.Emit(tic::ADD_I32, {Op::Local(steps), Op::Local(steps), Op::Local(stepOne)});
    program.Jump(tic::JMP, 7);
    program.Emit(tic::END);

    const auto joined = RunJoinedAndOneByOne(program);
    EXPECT_EQ(Read<std::int32_t>(*joined, sum), 150);
    EXPECT_EQ(Read<std::int32_t>(*joined, steps), 5);
    EXPECT_EQ(Read<double>(*joined, x), 3.0);
}

// A FOR loop's turn as the translator lays it out: the counter's value loaded from its value table and widened, a
// widened value subtracted, and the counter step whose jump back lands on the comparison with the limit. The joined
// run must match the run of the instructions one by one, also after a jump onto the subtraction inside a sequence.
TEST_F(ControlTest, ForLoopTurnsRunAsTheirInstructionsOneByOne) {
    TestProgram program;
    const std::uint32_t counter = program.AddWord(0), one = program.AddWord(1), limit = program.AddWord(4);
    const std::uint32_t flag = program.AddWord(0), again = program.AddWord(1), no = program.AddWord(0);
    const std::uint32_t value = program.AddWord(0), values = program.AddWords(5);
    for (std::uint32_t k = 0; k < 5; ++k) {
        program.Data()[values + k] = static_cast<std::uint16_t>(10 * (k + 1));
    }
    const std::uint32_t wide = program.AddDword(0), sum = program.AddDword(0), index = program.AddDword(0);
    program.Emit(tic::MOV_I16_DD, {Op::Local(counter), Op::Local(one)});
    program.Emit(tic::LT_I16, {Op::Local(flag), Op::Local(limit), Op::Local(counter)});
    program.Jump(tic::JMPT_D, 10, {Op::Local(flag)});
    program.Emit(tic::MOV_I16_DO, {Op::Local(value), Op::LocalArray(values, Op::Local(counter))});
    program.Emit(tic::CVT_I16_I32, {Op::Local(wide), Op::Local(value)});
    program.Emit(tic::ADD_I32, {Op::Local(sum), Op::Local(sum), Op::Local(wide)});
    program.Emit(tic::CVT_I16_I32, {Op::Local(index), Op::Local(counter)});
    program.Emit(tic::SUB_I32, {Op::Local(sum), Op::Local(sum), Op::Local(index)});
    program.Emit(tic::ADD_I16, {Op::Local(counter), Op::Local(counter), Op::Local(one)});
    program.Jump(tic::JMP, 1);
    program.Jump(tic::JMPT_D, 12, {Op::Local(again)});
    program.Emit(tic::END);
    program.Emit(tic::MOV_B_DD, {Op::Local(again), Op::Local(no)});
    program.Jump(tic::JMP, 7);

    const auto joined = RunJoinedAndOneByOne(program);
    EXPECT_EQ(Read<std::int32_t>(*joined, sum), 10 + 20 + 30 + 40 - (1 + 2 + 3 + 4) - 4);
    EXPECT_EQ(Read<std::int16_t>(*joined, counter), 6);
}

// A counter's value loaded from its value table, widened and then added to or subtracted from a Цел32 sum runs as one
// dispatch in a whole cycle: it must leave what the three instructions leave one by one, also when jumps land on the
// widening and on the operation inside the sequence.
TEST_F(ControlTest, CounterValuesWidenedIntoASumRunAsTheirInstructionsOneByOne) {
    struct Case {
        tic::Code operation;
        std::int32_t sum;
    };
    // 100, then 10 + 20 + 30 + 40 + 50 over the turns, then 50 again at each of the two landings.
    for (const Case& c : {Case{tic::ADD_I32, 100 + 150 + 50 + 50}, Case{tic::SUB_I32, 100 - 150 - 50 - 50}}) {
        TestProgram program;
        const std::uint32_t counter = program.AddWord(0), one = program.AddWord(1), limit = program.AddWord(5);
        const std::uint32_t flag = program.AddWord(0), value = program.AddWord(0), no = program.AddWord(0);
        const std::uint32_t onWidening = program.AddWord(1), onOperation = program.AddWord(1);
        const std::uint32_t values = program.AddWords(5);
        for (std::uint32_t k = 0; k < 5; ++k) {
            program.Data()[values + k] = static_cast<std::uint16_t>(10 * (k + 1));
        }
        const std::uint32_t wide = program.AddDword(0), sum = program.AddDword(100);
        program.Emit(tic::ADD_I16, {Op::Local(counter), Op::Local(counter), Op::Local(one)});
        program.Emit(tic::MOV_I16_DO, {Op::Local(value), Op::LocalArray(values, Op::Local(counter))});
        program.Emit(tic::CVT_I16_I32, {Op::Local(wide), Op::Local(value)});
        program.Emit(c.operation, {Op::Local(sum), Op::Local(sum), Op::Local(wide)});
        program.Emit(tic::LT_I16, {Op::Local(flag), Op::Local(counter), Op::Local(limit)});
        program.Jump(tic::JMPT_D, 0, {Op::Local(flag)});
        program.Jump(tic::JMPT_D, 9, {Op::Local(onWidening)});
        program.Jump(tic::JMPT_D, 11, {Op::Local(onOperation)});
        program.Emit(tic::END);
        program.Emit(tic::MOV_B_DD, {Op::Local(onWidening), Op::Local(no)});
        program.Jump(tic::JMP, 2);
        program.Emit(tic::MOV_B_DD, {Op::Local(onOperation), Op::Local(no)});
        program.Jump(tic::JMP, 3);

        const auto joined = RunJoinedAndOneByOne(program);
        EXPECT_EQ(Read<std::int32_t>(*joined, sum), c.sum) << tic::Find(c.operation)->name;
    }
}

// A chain of Цел32 additions and subtractions of widened Цел16 values (`s = s + j - a + b`, j a counter's value) runs
// in one dispatch in a whole cycle, each sequence handing its result to the next. It must leave what the instructions
// leave one by one, also when jumps land on the counter's load (faulting), on the second sequence's widening and on
// its operation, and when the second sequence does not take the result and its own widened value as its sources, or
// its widening writes over the result, where nothing may be handed over.
TEST_F(ControlTest, ChainsOfWidenedValuesAddedAndSubtractedRunAsTheirInstructionsOneByOne) {
    enum Slot { Sum, SumLowerHalf, SumUpperHalf, Widened, Other };
    const struct {
        const char* name;
        tic::Code operation;
        Slot widened, first, second;
    } cases[] = {
        {"the result less a widened value", tic::SUB_I32, Widened, Sum, Widened},
        {"the result plus a widened value", tic::ADD_I32, Widened, Sum, Widened},
        {"another variable less the widened value", tic::SUB_I32, Widened, Other, Widened},
        {"the result less another variable", tic::SUB_I32, Widened, Sum, Other},
        {"the widened value less the result", tic::SUB_I32, Widened, Widened, Sum},
        {"a widening written over the result", tic::SUB_I32, Sum, Sum, Sum},
        {"a widening written over the result's lower half", tic::SUB_I32, SumLowerHalf, Sum, SumLowerHalf},
        {"a widening written over the result's upper half", tic::SUB_I32, SumUpperHalf, Sum, SumUpperHalf},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestProgram program;
        const std::uint32_t counter = program.AddWord(0), one = program.AddWord(1), limit = program.AddWord(3);
        const std::uint32_t flag = program.AddWord(0), value = program.AddWord(0), no = program.AddWord(0);
        const std::uint32_t a = program.AddWord(7), b = program.AddWord(-5), outside = program.AddWord(0);
        const std::uint32_t onLoad = program.AddWord(1), onWidening = program.AddWord(1),
                            onOperation = program.AddWord(1);
        const std::uint32_t values = program.AddWords(3);
        for (std::uint32_t k = 0; k < 3; ++k) {
            program.Data()[values + k] = static_cast<std::uint16_t>(1000 * (k + 1));
        }
        const std::uint32_t wide = program.AddDword(0), sum = program.AddDword(100), spare = program.AddDword(0);
        const std::uint32_t second = program.AddDword(0), third = program.AddDword(0), other = program.AddDword(50);
        const std::uint32_t total = program.AddDword(0);
        const std::uint32_t slots[] = {sum, sum - 1, sum + 1, second, other};
        program.Emit(tic::ADD_I16, {Op::Local(counter), Op::Local(counter), Op::Local(one)});
        program.Emit(tic::MOV_I16_DO, {Op::Local(value), Op::LocalArray(values, Op::Local(counter))});
        program.Emit(tic::CVT_I16_I32, {Op::Local(wide), Op::Local(value)});
        program.Emit(tic::ADD_I32, {Op::Local(sum), Op::Local(sum), Op::Local(wide)});
        program.Emit(tic::CVT_I16_I32, {Op::Local(slots[c.widened]), Op::Local(a)});
        program.Emit(c.operation, {Op::Local(sum), Op::Local(slots[c.first]), Op::Local(slots[c.second])});
        program.Emit(tic::CVT_I16_I32, {Op::Local(third), Op::Local(b)});
        program.Emit(tic::ADD_I32, {Op::Local(sum), Op::Local(sum), Op::Local(third)});
        // Each turn's sum kept, as the next turn's widening may write over it.
        program.Emit(tic::ADD_I32, {Op::Local(total), Op::Local(total), Op::Local(sum)});
        program.Emit(tic::LT_I16, {Op::Local(flag), Op::Local(counter), Op::Local(limit)});
        program.Jump(tic::JMPT_D, 0, {Op::Local(flag)});
        program.Jump(tic::JMPT_D, 15, {Op::Local(onLoad)});
        program.Jump(tic::JMPT_D, 18, {Op::Local(onWidening)});
        program.Jump(tic::JMPT_D, 20, {Op::Local(onOperation)});
        program.Emit(tic::END);
        program.Emit(tic::MOV_B_DD, {Op::Local(onLoad), Op::Local(no)});
        program.Emit(tic::MOV_I16_DD, {Op::Local(counter), Op::Local(outside)});
        program.Jump(tic::JMP, 1);
        program.Emit(tic::MOV_B_DD, {Op::Local(onWidening), Op::Local(no)});
        program.Jump(tic::JMP, 4);
        program.Emit(tic::MOV_B_DD, {Op::Local(onOperation), Op::Local(no)});
        program.Jump(tic::JMP, 5);

        const auto joined = RunJoinedAndOneByOne(program);
        EXPECT_EQ(joined->Faults().Count(), 1u) << "the load landed on with index 0";
        EXPECT_EQ(Read<std::int32_t>(*joined, spare), 0);
        if (&c == cases) {
            // 1000 + 2000 + 3000 twice (the landing on the load starts the loop again), less 7 and plus -5 in each of
            // the six turns and at each of the three landings (the faulting load adds the fault's zeroed scratch).
            EXPECT_EQ(Read<std::int32_t>(*joined, sum), 100 + 2 * 6000 - 9 * (7 + 5));
        }
    }
}

// A counter's value loaded from its value table and the move from the array element it chooses run as one dispatch in
// a whole cycle, for every type of element: the data and the count must be those of the moves one by one, also when a
// jump lands on the element's move.
TEST_F(ControlTest, CounterValuesChoosingAnElementRunAsTheirInstructionsOneByOne) {
    struct Case {
        tic::Code move, store;
        std::uint32_t words; // of an element
    };
    for (const Case& c : {Case{tic::MOV_I16_DO, tic::MOV_I16_OD, 1}, Case{tic::MOV_R32_DO, tic::MOV_R32_OD, 2},
                          Case{tic::MOV_I8_DO, tic::MOV_I8_OD, 1}, Case{tic::MOV_I32_DO, tic::MOV_I32_OD, 2},
                          Case{tic::MOV_R64_DO, tic::MOV_R64_OD, 4}}) {
        TestProgram program;
        const std::uint32_t choice = program.AddWord(0), choices = program.AddWords(3);
        program.Data()[choices] = 3;
        program.Data()[choices + 1] = 1;
        program.Data()[choices + 2] = 2;
        const std::uint32_t elements = program.AddWords(3 * c.words), element = program.AddWords(c.words);
        const std::uint32_t collected = program.AddWords(3 * c.words);
        for (std::uint32_t k = 0; k < 3 * c.words; ++k) {
            program.Data()[elements + k] = static_cast<std::uint16_t>(0x1111 * (k + 1));
        }
        EmitTurnsThenALanding(
            program, 2,
            [&](const LoopTurns& loop) {
                program.Emit(tic::MOV_I16_DO, {Op::Local(choice), Op::LocalArray(choices, Op::Local(loop.counter))});
                program.Emit(c.move, {Op::Local(element), Op::LocalArray(elements, Op::Local(choice))});
                program.Emit(c.store, {Op::LocalArray(collected, Op::Local(loop.counter)), Op::Local(element)});
            },
            [&](const LoopTurns& loop) {
                program.Emit(tic::MOV_I16_DD, {Op::Local(choice), Op::Local(loop.one)});
            });

        RunJoinedAndOneByOne(program);
    }
}

// A counter's value, the move from the element it chooses and the addition of the element's type reading the moved
// value run as one dispatch in a whole cycle, for Вещ64 and Цел32 elements, the moved value as the addition's first
// source, its second or both: the data and the count must be those of the instructions one by one, also when a jump
// lands on the addition. An addition that does not read the moved value stays apart.
TEST_F(ControlTest, CounterValuesChoosingAnElementAddedToASumRunAsTheirInstructionsOneByOne) {
    enum class Moved { First, Second, Both, Neither };
    for (const bool real : {true, false}) {
        for (const Moved moved : {Moved::First, Moved::Second, Moved::Both, Moved::Neither}) {
            SCOPED_TRACE(testing::Message()
                         << (real ? "Вещ64" : "Цел32") << ", moved value as source " << static_cast<int>(moved));
            TestProgram program;
            const std::uint32_t choice = program.AddWord(0), choices = program.AddWords(3);
            program.Data()[choices] = 3;
            program.Data()[choices + 1] = 1;
            program.Data()[choices + 2] = 2;
            std::uint32_t elements = 0, element = 0, sum = 0;
            if (real) {
                elements = program.AddDouble(0.1);
                program.AddDouble(1e16);
                program.AddDouble(-1e16 + 3.3);
                element = program.AddDouble(0);
                sum = program.AddDouble(0.7);
            } else {
                elements = program.AddDword(0x7FFFFFF0);
                program.AddDword(0x20);
                program.AddDword(0xFFFFFF00);
                element = program.AddDword(0);
                sum = program.AddDword(5);
            }
            const tic::Code move = real ? tic::MOV_R64_DO : tic::MOV_I32_DO;
            const tic::Code add = real ? tic::ADD_R64 : tic::ADD_I32;
            EmitTurnsThenALanding(
                program, 2,
                [&](const LoopTurns& loop) {
                    program.Emit(tic::MOV_I16_DO,
                                 {Op::Local(choice), Op::LocalArray(choices, Op::Local(loop.counter))});
                    program.Emit(move, {Op::Local(element), Op::LocalArray(elements, Op::Local(choice))});
                    const Op first = Op::Local(moved == Moved::Second || moved == Moved::Neither ? sum : element);
                    const Op second = Op::Local(moved == Moved::First || moved == Moved::Neither ? sum : element);
                    program.Emit(add, {Op::Local(sum), first, second});
                },
                [&](const LoopTurns& loop) {
                    program.Emit(tic::MOV_I16_DD, {Op::Local(choice), Op::Local(loop.one)});
                });

            RunJoinedAndOneByOne(program);
        }
    }
}

// A loop over a range whose whole body adds the Вещ64 element each value chooses to a sum (`сумма = сумма + a[k]`,
// laid out as the translator lays out a loop over a range) runs its turns in one dispatch in a whole cycle, the sum
// kept from turn to turn. The data and the count must be those of the instructions one by one: the element as either
// source, a sum that the counter's load, the element's move or the comparison writes over (kept apart), a range
// value beyond the array and a counter beyond the range (faults the cycle runs on through).
TEST_F(ControlTest, ALoopSummingAnArrayRunsAsItsInstructionsOneByOne) {
    enum class Overlap { None, Choice, Element, Flag };
    const struct {
        const char* name;
        bool elementFirst;
        Overlap overlap;
        std::int16_t limit;
        std::int16_t lastChoice;
    } cases[] = {
        {"the element as the second source", false, Overlap::None, 5, 2},
        {"the element as the first source", true, Overlap::None, 5, 2},
        {"the chosen index written over the sum's upper half", false, Overlap::Choice, 5, 2},
        {"the element moved onto the sum", false, Overlap::Element, 5, 2},
        {"the comparison's flag written over a byte of the sum", false, Overlap::Flag, 5, 2},
        {"a range value beyond the array", false, Overlap::None, 5, 9},
        {"a counter beyond the range", true, Overlap::None, 7, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestProgram program;
        const std::uint32_t one = program.AddWord(1), limit = program.AddWord(c.limit);
        const std::uint32_t choices = program.AddWords(5);
        const std::int16_t values[] = {2, 1, 3, 2, c.lastChoice};
        for (std::uint32_t k = 0; k < 5; ++k) {
            program.Data()[choices + k] = static_cast<std::uint16_t>(values[k]);
        }
        const std::uint32_t elements = program.AddDouble(0.1);
        program.AddDouble(1e16);
        program.AddDouble(-1e16 + 3.3);
        const std::uint32_t sum = program.AddDouble(0.7);
        std::uint32_t choice = program.AddWord(0), element = program.AddDouble(0), flag = program.AddWord(0);
        const std::uint32_t counter = program.AddWord(0);
        if (c.overlap == Overlap::Choice) {
            choice = sum + 3;
        } else if (c.overlap == Overlap::Element) {
            element = sum;
        } else if (c.overlap == Overlap::Flag) {
            flag = sum + 2;
        }
        program.Emit(tic::MOV_I16_DD, {Op::Local(counter), Op::Local(one)});
        program.Emit(tic::LT_I16, {Op::Local(flag), Op::Local(limit), Op::Local(counter)});
        program.Jump(tic::JMPT_D, 8, {Op::Local(flag)});
        program.Emit(tic::MOV_I16_DO, {Op::Local(choice), Op::LocalArray(choices, Op::Local(counter))});
        program.Emit(tic::MOV_R64_DO, {Op::Local(element), Op::LocalArray(elements, Op::Local(choice))});
        program.Emit(tic::ADD_R64, {Op::Local(sum), Op::Local(c.elementFirst ? element : sum),
                                    Op::Local(c.elementFirst ? sum : element)});
        program.Emit(tic::ADD_I16, {Op::Local(counter), Op::Local(counter), Op::Local(one)});
        program.Jump(tic::JMP, 1);
        program.Emit(tic::END);

        RunJoinedAndOneByOne(program);
    }
}

// A counter step whose loop head compares another variable, and a counter's load followed by the move from an element
// that another variable chooses, are joined only as far as they hand nothing over: the whole cycle must still leave
// what the instructions leave one by one.
TEST_F(ControlTest, SequencesWhoseSecondInstructionReadsAnotherVariableRunAsTheirInstructionsOneByOne) {
    TestProgram program;
    const std::uint32_t counter = program.AddWord(1), shadow = program.AddWord(0), one = program.AddWord(1);
    const std::uint32_t limit = program.AddWord(3), flag = program.AddWord(0), other = program.AddWord(2);
    const std::uint32_t choice = program.AddWord(0), element = program.AddWord(0), sum = program.AddWord(0);
    const std::uint32_t values = program.AddWords(4);
    for (std::uint32_t k = 0; k < 4; ++k) {
        program.Data()[values + k] = static_cast<std::uint16_t>(k + 1);
    }
    program.Emit(tic::LT_I16, {Op::Local(flag), Op::Local(limit), Op::Local(shadow)});
    program.Jump(tic::JMPT_D, 9, {Op::Local(flag)});
    program.Emit(tic::MOV_I16_DO, {Op::Local(choice), Op::LocalArray(values, Op::Local(counter))});
    program.Emit(tic::MOV_I16_DO, {Op::Local(element), Op::LocalArray(values, Op::Local(other))});
    program.Emit(tic::ADD_I16, {Op::Local(sum), Op::Local(sum), Op::Local(element)});
    program.Emit(tic::ADD_I16, {Op::Local(sum), Op::Local(sum), Op::Local(choice)});
    program.Emit(tic::MOV_I16_DD, {Op::Local(shadow), Op::Local(counter)});
    program.Emit(tic::ADD_I16, {Op::Local(counter), Op::Local(counter), Op::Local(one)});
    program.Jump(tic::JMP, 0);
    program.Emit(tic::END);

    const auto joined = RunJoinedAndOneByOne(program);
    EXPECT_EQ(Read<std::int16_t>(*joined, counter), 5);
    EXPECT_EQ(Read<std::int16_t>(*joined, sum), (1 + 2 + 3 + 4) + 4 * 2);
}

// A Вещ64 product and the addition of a value to it run as one dispatch in a whole cycle: they must leave what the two
// instructions leave one by one, also when a jump lands on the addition, and an addition that does not add to the
// product stays apart.
TEST_F(ControlTest, AProductAndTheAdditionToItRunAsTheirInstructionsOneByOne) {
    TestProgram program;
    const std::uint32_t x = program.AddDouble(1), half = program.AddDouble(0.5), step = program.AddDouble(1.25);
    const std::uint32_t product = program.AddDouble(0), y = program.AddDouble(2);
    EmitTurnsThenALanding(program, 2, [&](const LoopTurns&) {
        program.Emit(tic::MUL_R64, {Op::Local(product), Op::Local(x), Op::Local(half)});
        program.Emit(tic::ADD_R64, {Op::Local(x), Op::Local(product), Op::Local(step)});
        program.Emit(tic::MUL_R64, {Op::Local(product), Op::Local(y), Op::Local(half)});
        program.Emit(tic::ADD_R64, {Op::Local(y), Op::Local(y), Op::Local(step)});
    });

    const auto joined = RunJoinedAndOneByOne(program);
    // After three turns the landing adds 1.25 to the last product, half of y (4.5); y gains 1.25 at four additions.
    EXPECT_EQ(Read<double>(*joined, x), 4.5 * 0.5 + 1.25);
    EXPECT_EQ(Read<double>(*joined, y), 2 + 4 * 1.25);
}

// A Вещ64 product that the addition after it takes as its second source (`a + x * k`) runs joined with it in a whole
// cycle: the sums must be those of the instructions one by one, with another value, the product itself and a value
// the product overwrites in part as the first source, also when a jump lands on the addition; an addition whose second
// source is another value stays apart.
TEST_F(ControlTest, AProductAddedAsTheSecondSourceRunsAsTheInstructionsOneByOne) {
    TestProgram program;
    // Values whose products fill the mantissa, so that the overlapped half of the product differs between turns.
    const std::uint32_t x = program.AddDouble(1.1), k = program.AddDouble(0.3), a = program.AddDouble(2.7);
    const std::uint32_t product = program.AddDouble(0), overlapped = product - 2, y = program.AddDouble(0);
    EmitTurnsThenALanding(program, 2, [&](const LoopTurns&) {
        program.Emit(tic::MUL_R64, {Op::Local(product), Op::Local(x), Op::Local(k)});
        program.Emit(tic::ADD_R64, {Op::Local(x), Op::Local(a), Op::Local(product)});
        program.Emit(tic::MUL_R64, {Op::Local(product), Op::Local(x), Op::Local(k)});
        program.Emit(tic::ADD_R64, {Op::Local(y), Op::Local(product), Op::Local(product)});
        program.Emit(tic::MUL_R64, {Op::Local(product), Op::Local(y), Op::Local(a)});
        program.Emit(tic::ADD_R64, {Op::Local(a), Op::Local(overlapped), Op::Local(product)});
        program.Emit(tic::MUL_R64, {Op::Local(product), Op::Local(y), Op::Local(x)});
        program.Emit(tic::ADD_R64, {Op::Local(y), Op::Local(product), Op::Local(k)});
    });

    RunJoinedAndOneByOne(program);
}

// A Цел16 or Цел32 addition, subtraction or multiplication and the addition or subtraction of its type after it that
// takes its result (`a + b - c`, `a * 3 - b`, `a - q * b`) run as one dispatch in a whole cycle. Every operation with
// both sums must leave what the two instructions leave one by one: the result taken as the first source, the second
// or both, beside a value that overlaps the result in part, with values whose results wrap or are cut to the type's
// width, and with a sum that takes another value (it stays apart). Each program turns a loop three times over the
// pairs, then jumps onto the first pair's sum.
TEST_F(ControlTest, AnIntegerOperationAndTheSumTakingItsResultRunAsTheirInstructionsOneByOne) {
    const struct {
        tic::Code add, sub, mul;
        std::int32_t a, b;
    } types[] = {
        {tic::ADD_I16, tic::SUB_I16, tic::MUL_I16, 32767, -300},
        {tic::ADD_I32, tic::SUB_I32, tic::MUL_I32, INT32_MAX - 5, 70000},
    };
    for (const auto& type : types) {
        for (const tic::Code operation : {type.add, type.sub, type.mul}) {
            for (const tic::Code sum : {type.add, type.sub}) {
                SCOPED_TRACE(std::string(tic::Find(operation)->name) + " " + std::string(tic::Find(sum)->name));
                const bool wide = type.add == tic::ADD_I32;
                TestProgram program;
                const auto value = [&](std::int32_t v) {
                    return wide ? program.AddDword(static_cast<std::uint32_t>(v))
                                : program.AddWord(static_cast<std::int16_t>(v));
                };
                const std::uint32_t a = value(type.a), b = value(type.b), other = value(-7);
                // Two values' room, so that a source may overlap the result's upper half.
                const std::uint32_t result = value(0);
                value(0);
                const std::uint32_t overlapping = result + 1;
                EmitTurnsThenALanding(program, 2, [&](const LoopTurns&) {
                    const auto pair = [&](std::uint32_t first, std::uint32_t second) {
                        program.Emit(operation, {Op::Local(result), Op::Local(a), Op::Local(b)});
                        // Each sum kept in a place of its own, and fed back into `a`, so that every turn differs.
                        const std::uint32_t kept = value(0);
                        program.Emit(sum, {Op::Local(kept), Op::Local(first), Op::Local(second)});
                        program.Emit(type.add, {Op::Local(a), Op::Local(a), Op::Local(kept)});
                    };
                    pair(result, b);
                    pair(b, result);
                    pair(result, result);
                    pair(result, overlapping);
                    pair(overlapping, result);
                    pair(other, b);
                });
                RunJoinedAndOneByOne(program);
            }
        }
    }
}

// A chain of widened values handing its result to the next sequence tells the next sequence's subtraction by its own
// code, also where that subtraction is joined with a sum after it: `s = s + a - b + c`.
TEST_F(ControlTest, AChainHandsItsResultToASubtractionJoinedWithTheSumAfterIt) {
    TestProgram program;
    const std::uint32_t a = program.AddWord(7), b = program.AddWord(-5), c = program.AddDword(11);
    const std::uint32_t wideA = program.AddDword(0), wideB = program.AddDword(0), sum = program.AddDword(100);
    const std::uint32_t total = program.AddDword(0);
    program.Emit(tic::CVT_I16_I32, {Op::Local(wideA), Op::Local(a)});
    program.Emit(tic::ADD_I32, {Op::Local(sum), Op::Local(sum), Op::Local(wideA)});
    program.Emit(tic::CVT_I16_I32, {Op::Local(wideB), Op::Local(b)});
    program.Emit(tic::SUB_I32, {Op::Local(sum), Op::Local(sum), Op::Local(wideB)});
    program.Emit(tic::ADD_I32, {Op::Local(total), Op::Local(sum), Op::Local(c)});
    program.Emit(tic::END);

    const auto joined = RunJoinedAndOneByOne(program);
    EXPECT_EQ(Read<std::int32_t>(*joined, sum), 100 + 7 + 5);
    EXPECT_EQ(Read<std::int32_t>(*joined, total), 100 + 7 + 5 + 11);
}

// A conversion into a real and the arithmetic operation after it that reads the converted value run as one dispatch in
// a whole cycle. Every such conversion with every operation, reading the value as its first source, its second or
// both, and with another source that overlaps the converted value in part, must leave what the two instructions leave
// one by one: values at the ends of each integer type, integers that Вещ32 rounds, Вещ32's largest value, its
// smallest, a negative zero, division by zero and products beyond Вещ32's range included. The program starts with a
// jump onto the first operation, past its conversion.
TEST_F(ControlTest, AConversionAndTheOperationReadingItRunAsTheirInstructionsOneByOne) {
    struct Source {
        tic::Type type;
        std::vector<double> values;
    };
    const Source sources[] = {
        {tic::Type::I8, {-128, 127, -1}},
        {tic::Type::I16, {-32768, 32767, 3}},
        {tic::Type::I32, {INT32_MIN, INT32_MAX, 16777217, -16777219}},
        {tic::Type::R32, {3.4028234663852886e38, 1.401298464324817e-45, -0.0, 0.1f}},
    };
    const std::pair<tic::Code, tic::Type> conversions[] = {
        {tic::CVT_I8_R32, tic::Type::I8},   {tic::CVT_I16_R32, tic::Type::I16}, {tic::CVT_I32_R32, tic::Type::I32},
        {tic::CVT_I64_R32, tic::Type::I32}, {tic::CVT_I8_R64, tic::Type::I8},   {tic::CVT_I16_R64, tic::Type::I16},
        {tic::CVT_I32_R64, tic::Type::I32}, {tic::CVT_I64_R64, tic::Type::I32}, {tic::CVT_R32_R64, tic::Type::R32},
    };
    for (const auto& [conversion, sourceType] : conversions) {
        const bool single = tic::Find(conversion)->result == tic::Type::R32;
        const tic::Code operations[] = {single ? tic::ADD_R32 : tic::ADD_R64, single ? tic::SUB_R32 : tic::SUB_R64,
                                        single ? tic::MUL_R32 : tic::MUL_R64, single ? tic::DIV_R32 : tic::DIV_R64};
        for (const tic::Code operation : operations) {
            SCOPED_TRACE(std::string(tic::Find(conversion)->name) + " " + std::string(tic::Find(operation)->name));
            TestProgram program;
            const auto real = [&](double value) {
                return single ? program.AddFloat(static_cast<float>(value)) : program.AddDouble(value);
            };
            const std::uint32_t converted = real(0), others[] = {real(0), real(3), real(-2.5e38)};
            // A real whose first half is the converted value's second: it overlaps it in part.
            const std::uint32_t overlapping = converted + (single ? 1 : 2);
            program.Jump(tic::JMP, 2);
            for (const Source& source : sources) {
                if (source.type != sourceType) {
                    continue;
                }
                for (const double value : source.values) {
                    const std::uint32_t from =
                        source.type == tic::Type::R32
                            ? program.AddFloat(static_cast<float>(value))
                            : program.AddDword(static_cast<std::uint32_t>(static_cast<std::int32_t>(value)));
                    const Op input = Op::Local(from), into = Op::Local(converted);
                    for (const std::uint32_t other : others) {
                        for (const auto& [first, second] :
                             {std::pair{into, Op::Local(other)}, std::pair{Op::Local(other), into},
                              std::pair{into, into}, std::pair{into, Op::Local(overlapping)}}) {
                            // Each pair keeps its result, so that a wrong value of any pair stays to be seen.
                            const std::uint32_t result = real(0);
                            program.Emit(conversion, {into, input});
                            program.Emit(operation, {Op::Local(result), first, second});
                        }
                    }
                }
            }
            program.Emit(tic::END);
            RunJoinedAndOneByOne(program);
        }
    }
}

// The values a conversion hands over to the operation after it are those the conversion stores: Вещ32 rounds an
// integer it cannot hold, and a Вещ32 product beyond its range is infinite.
TEST_F(ControlTest, AConvertedValueHandedOverIsTheValueItsDestinationHolds) {
    TestProgram program;
    const std::uint32_t big = program.AddDword(16777217), two = program.AddWord(2);
    const std::uint32_t smallest = program.AddDword(static_cast<std::uint32_t>(INT32_MIN));
    const std::uint32_t large = program.AddFloat(3e38f), zero = program.AddDouble(0), minusOne = program.AddDouble(-1);
    const std::uint32_t single = program.AddFloat(0), singleResult = program.AddFloat(0);
    const std::uint32_t wide = program.AddDouble(0), quotient = program.AddDouble(0), product = program.AddFloat(0);
    const std::uint32_t singleZero = program.AddFloat(0), rounded = program.AddDouble(0),
                        infinite = program.AddDouble(0);
    program.Emit(tic::CVT_I32_R32, {Op::Local(single), Op::Local(big)});
    program.Emit(tic::ADD_R32, {Op::Local(singleResult), Op::Local(single), Op::Local(singleZero)});
    program.Emit(tic::CVT_R32_R64, {Op::Local(rounded), Op::Local(singleResult)});
    program.Emit(tic::CVT_I32_R64, {Op::Local(wide), Op::Local(smallest)});
    program.Emit(tic::DIV_R64, {Op::Local(quotient), Op::Local(wide), Op::Local(minusOne)});
    program.Emit(tic::CVT_I16_R32, {Op::Local(single), Op::Local(two)});
    program.Emit(tic::MUL_R32, {Op::Local(product), Op::Local(large), Op::Local(single)});
    program.Emit(tic::CVT_R32_R64, {Op::Local(infinite), Op::Local(product)});
    program.Emit(tic::DIV_R64, {Op::Local(infinite), Op::Local(infinite), Op::Local(zero)});
    program.Emit(tic::END);

    const auto joined = RunJoinedAndOneByOne(program);
    EXPECT_EQ(Read<double>(*joined, rounded), 16777216.0);
    EXPECT_EQ(Read<double>(*joined, quotient), 2147483648.0);
    EXPECT_EQ(Read<float>(*joined, product), std::numeric_limits<float>::infinity());
    EXPECT_EQ(Read<double>(*joined, infinite), std::numeric_limits<double>::infinity());
}

// An integer made Вещ32 and scaled, widened to Вещ64 and added to or subtracted from a value runs as one dispatch in a
// whole cycle. Every conversion with both operations and both sums, over values at the ends of each integer type and
// integers Вещ32 rounds, scaled by a fraction, by zero and beyond Вещ32's range, summed with another value, with the
// bytes of the converted Вещ32 and with the widened value itself, must leave what the four instructions leave one by
// one; so must the sequences that read another value where the joined form hands one on (they stay apart). Each
// program starts with a jump onto the first sequence's operation, widening or sum.
TEST_F(ControlTest, AScaledSumRunsAsItsInstructionsOneByOne) {
    const std::pair<tic::Code, std::vector<std::int32_t>> conversions[] = {
        {tic::CVT_I8_R32, {-128, 127}},
        {tic::CVT_I16_R32, {-32768, 32767, 3}},
        {tic::CVT_I32_R32, {INT32_MIN, INT32_MAX, 16777217}},
        {tic::CVT_I64_R32, {-16777219, 7}},
    };
    for (const auto& [conversion, values] : conversions) {
        for (const tic::Code operation : {tic::MUL_R32, tic::DIV_R32}) {
            for (const tic::Code sum : {tic::ADD_R64, tic::SUB_R64}) {
                for (const std::uint32_t landing : {2u, 3u, 4u}) {
                    SCOPED_TRACE(std::string(tic::Find(conversion)->name) + " " +
                                 std::string(tic::Find(operation)->name) + " " + std::string(tic::Find(sum)->name) +
                                 ", landing on " + std::to_string(landing));
                    TestProgram program;
                    const std::uint32_t single = program.AddFloat(0), scaled = program.AddFloat(0);
                    const std::uint32_t widened = program.AddDouble(0), other = program.AddDouble(-1.5);
                    const std::uint32_t otherSingle = program.AddFloat(5);
                    const std::uint32_t scales[] = {program.AddFloat(0.25f), program.AddFloat(0),
                                                    program.AddFloat(3e38f)};
                    program.Jump(tic::JMP, landing);
                    const auto emit = [&](std::uint32_t from, std::uint32_t by, std::uint32_t operationSource,
                                          std::uint32_t widenedSource, std::uint32_t summand, bool widenedSecond) {
                        program.Emit(conversion, {Op::Local(single), Op::Local(from)});
                        program.Emit(operation, {Op::Local(scaled), Op::Local(operationSource), Op::Local(by)});
                        program.Emit(tic::CVT_R32_R64, {Op::Local(widened), Op::Local(widenedSource)});
                        // Each sum keeps its result, so that a wrong value of any stays to be seen.
                        const Op result = Op::Local(program.AddDouble(0));
                        program.Emit(sum, {result, Op::Local(widenedSecond ? summand : widened),
                                           Op::Local(widenedSecond ? widened : summand)});
                    };
                    for (const std::int32_t value : values) {
                        const std::uint32_t from = program.AddDword(static_cast<std::uint32_t>(value));
                        for (const std::uint32_t by : scales) {
                            for (const std::uint32_t summand : {other, single, widened}) {
                                emit(from, by, single, scaled, summand, true);
                            }
                            emit(from, by, otherSingle, scaled, other, true);
                            emit(from, by, single, single, other, true);
                            emit(from, by, single, scaled, other, false);
                        }
                    }
                    program.Emit(tic::END);
                    RunJoinedAndOneByOne(program);
                }
            }
        }
    }
}

// A Вещ64 product and the scaled sum after it that adds to or subtracts from the product (`x = x * a + i * k`) run as
// one dispatch in a whole cycle. Every conversion, operation and sum must leave what the five instructions leave one by
// one: with the sum reading the product, with a store of the scaled sum writing over half of the product or all of it
// before the sum reads it, and with a sum that reads another value (these stay apart). Each program starts with a jump
// onto one of the first sequence's instructions.
TEST_F(ControlTest, AProductSummedWithAScaledValueRunsAsItsInstructionsOneByOne) {
    const std::pair<tic::Code, std::int32_t> conversions[] = {
        {tic::CVT_I8_R32, -128}, {tic::CVT_I16_R32, 32767}, {tic::CVT_I32_R32, 16777217}, {tic::CVT_I64_R32, -7}};
    for (const auto& [conversion, value] : conversions) {
        for (const tic::Code operation : {tic::MUL_R32, tic::DIV_R32}) {
            for (const tic::Code sum : {tic::ADD_R64, tic::SUB_R64}) {
                for (const std::uint32_t landing : {1u, 2u, 3u, 4u, 5u}) {
                    SCOPED_TRACE(std::string(tic::Find(conversion)->name) + " " +
                                 std::string(tic::Find(operation)->name) + " " + std::string(tic::Find(sum)->name) +
                                 ", landing on " + std::to_string(landing));
                    TestProgram program;
                    // Values whose products fill the mantissa, so that a half written over differs from the product.
                    const std::uint32_t x = program.AddDouble(1.1), k = program.AddDouble(0.3);
                    const std::uint32_t from = program.AddDword(static_cast<std::uint32_t>(value));
                    const std::uint32_t by = program.AddFloat(0.75f), other = program.AddDouble(-2.5);
                    const std::uint32_t single = program.AddFloat(0), scaled = program.AddFloat(0);
                    const std::uint32_t widened = program.AddDouble(0), product = program.AddDouble(0);
                    const std::uint32_t productHigh = product + 2;
                    program.Jump(tic::JMP, landing);
                    const auto emit = [&](std::uint32_t into, std::uint32_t scaledInto, std::uint32_t widenedInto,
                                          std::uint32_t summand) {
                        program.Emit(tic::MUL_R64, {Op::Local(product), Op::Local(x), Op::Local(k)});
                        program.Emit(conversion, {Op::Local(into), Op::Local(from)});
                        program.Emit(operation, {Op::Local(scaledInto), Op::Local(into), Op::Local(by)});
                        program.Emit(tic::CVT_R32_R64, {Op::Local(widenedInto), Op::Local(scaledInto)});
                        // Each sum keeps its result, so that a wrong value of any stays to be seen; x changes with
                        // each, so that every product differs.
                        program.Emit(sum, {Op::Local(x), Op::Local(summand), Op::Local(widenedInto)});
                        program.Emit(tic::MOV_R64_DD, {Op::Local(program.AddDouble(0)), Op::Local(x)});
                    };
                    emit(single, scaled, widened, product);
                    emit(productHigh, scaled, widened, product);
                    emit(single, product, widened, product);
                    emit(single, productHigh, widened, product);
                    emit(single, scaled, product, product);
                    emit(single, scaled, widened, other);
                    emit(single, scaled, widened, product);
                    program.Emit(tic::END);
                    RunJoinedAndOneByOne(program);
                }
            }
        }
    }
}

// Running past the last instruction, by falling through or by a return to the ordinal after it, is one fault at the
// word just past the code, in a whole cycle, in a run with a limit and step by step; the instructions counted are
// those before it.
TEST_F(ControlTest, RunningPastTheLastInstructionIsOneFaultAtTheEndOfTheCodeInEveryRun) {
    TestProgram fallsThrough;
    const std::uint32_t a = fallsThrough.AddWord(1);
    fallsThrough.Emit(tic::MOV_I16_DD, {Op::Local(a), Op::Local(a)});
    fallsThrough.Emit(tic::ADD_I16, {Op::Local(a), Op::Local(a), Op::Local(a)});
    TestProgram returnsPastTheEnd;
    const std::uint32_t slot = returnsPastTheEnd.AddDword(2);
    returnsPastTheEnd.Return(slot);
    returnsPastTheEnd.Emit(tic::END);
    const struct {
        const char* name;
        const TestProgram& program;
        std::uint64_t instructions;
    } cases[] = {{"falls through", fallsThrough, 2}, {"returns past the end", returnsPastTheEnd, 1}};
    for (const auto& c : cases) {
        for (const std::uint64_t limit : {UINT64_MAX, std::uint64_t{1000}, std::uint64_t{0}}) {
            auto ws = Load(c.program);
            ws->Restart();
            std::uint64_t executed = 0;
            if (limit == 0) {
                for (int step = 0; step < 10 && !ws->IsEnded(); ++step) {
                    ws->ExecuteInstruction();
                    executed += ws->IsEnded() ? 0 : 1;
                }
            } else {
                executed = ws->RunCycle(limit);
            }
            SCOPED_TRACE(std::string(c.name) + ", limit " + std::to_string(limit));
            EXPECT_TRUE(ws->IsEnded());
            EXPECT_EQ(executed, c.instructions);
            EXPECT_EQ(ws->CurrentOrdinal(), -1);
            EXPECT_EQ(ws->Faults().Count(), 1u);
            const auto fault = ws->Faults().Take();
            ASSERT_TRUE(fault);
            EXPECT_EQ(fault->kind, interpreter::RuntimeFaults::Kind::CodeOverrun);
            EXPECT_EQ(fault->word, ws->GetCodeSize());
        }
    }
}

// The last element whose bytes fit in its storage is reached and the one after it is a fault, for elements as wide
// as their stride and wider.
TEST_F(IndexTest, TheLastElementThatFitsIsReachedAndTheNextIsAFault) {
    const struct {
        const char* name;
        std::uint32_t vartype, count;
        tic::Code move;
        std::int16_t last;
    } cases[] = {
        {"Цел16 of Цел16", VT_I2, 3, tic::MOV_I16_DO, 3},
        {"Вещ64 of Вещ64", VT_R8, 3, tic::MOV_R64_DO, 3},
        {"Цел32 of two Цел16", VT_I2, 2, tic::MOV_I32_DO, 1},
        {"Вещ64 of two Цел16", VT_I2, 2, tic::MOV_R64_DO, 0},
    };
    for (const auto& c : cases) {
        // The fixture's globals keep each array, so every case declares its own.
        const std::string name = std::string("Wide") + std::to_string(&c - cases);
        for (std::int16_t index = 1; index <= c.last + 1; ++index) {
            SCOPED_TRACE(std::string(c.name) + ", index " + std::to_string(index));
            TestProgram program;
            const std::uint32_t i = program.AddWord(index), value = program.AddWords(4);
            const std::uint32_t global = program.AddGlobalArray(name, c.vartype, c.count);
            program.Emit(c.move, {Op::Local(value), Op::GlobalArray(global, 0, Op::Local(i))});
            program.Emit(tic::END);
            auto ws = Run(program);
            EXPECT_EQ(ws->Faults().HasFault(), index > c.last);
        }
    }
}

} // namespace
} // namespace interpretertest
