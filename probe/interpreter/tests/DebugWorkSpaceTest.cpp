// Stepping from debug point to debug point over a code file and its debug information, breakpoints by source
// position, variables by name, and the reader of the debug information.

#include "probe/interpreter/tests/DebugWorkSpaceFixture.h"

#include <algorithm>

namespace interpretertest {
namespace {

TEST_F(DebugWorkSpaceTest, RestartStopsAtAFirstInstructionWithAPointWithoutExecutingIt) {
    auto ws = Make();
    ws->RestartAtFirstPosition();
    EXPECT_EQ(Read<std::int16_t>(*ws, a_), 0);
    EXPECT_EQ(Position(*ws), "Main.lg 1,10");
    EXPECT_EQ(notify_.Take(), (std::vector<std::string>{"file Main.lg", "pos 1,10"}));
}

TEST_F(DebugWorkSpaceTest, StepsVisitThePointsInExecutionOrderAndEnterAndLeaveUnits) {
    auto ws = Make();
    ws->RestartAtFirstPosition();
    notify_.Take();
    std::vector<std::string> positions;
    while (!ws->IsEnded()) {
        EXPECT_TRUE(ws->ExecuteToNextDebugPoint());
        positions.push_back(Position(*ws));
    }
    EXPECT_EQ(positions, (std::vector<std::string>{"Main.lg 1,11", "Main.lg 1,12", "Sub.lg 2,20", "Main.lg 2,21",
                                                   "Main.lg 1,13", "Main.lg 1,13"}));
    EXPECT_EQ(notify_.Take(), (std::vector<std::string>{"pos 1,11", "pos 1,12", "enter", "file Sub.lg", "pos 2,20",
                                                        "leave", "file Main.lg", "pos 2,21", "pos 1,13", "reset"}))
        << "the unknown unit 9 and the second leave of the scope are ignored";
    EXPECT_EQ(Read<std::int32_t>(*ws, arr_ + 2), 2);
}

TEST_F(DebugWorkSpaceTest, BreakpointsAreFoundByFileIgnoringCaseAndPosition) {
    auto ws = Make();
    EXPECT_EQ(ws->InsertBreakPoint("MAIN.LG", 1, 12), 1);
    EXPECT_EQ(ws->InsertBreakPoint("main.lg", 1, 99), 0);
    EXPECT_EQ(ws->InsertBreakPoint("sub.lg", 1, 12), 0);
    EXPECT_EQ(ws->InsertBreakPoint("Sub.lg", 2, 20), 1);
    EXPECT_EQ(ws->EnableBreakPoint("sub.LG", 2, 20, 0), 1);
    EXPECT_EQ(ws->InsertBreakPoint("Sub.lg", 2, 20), 1);
    EXPECT_EQ(ws->RemoveBreakPoint("other.lg", 1, 1), 1);
    EXPECT_EQ(ws->EnableBreakPoint("other.lg", 1, 1, 1), 0);
    ws->RestartAtFirstPosition();
    std::vector<std::int32_t> states;
    while (!ws->IsEnded()) {
        ws->ExecuteToNextDebugPoint();
        states.push_back(ws->CurrentBreakPointState());
    }
    EXPECT_EQ(states, (std::vector<std::int32_t>{0, 1, 0, 0, 0, 0})) << "the disabled breakpoint stays disabled";
    ws->EnableAllBreakPoints(1);
    ws->RemoveBreakPoint("main.lg", 1, 12);
    ws->RestartAtFirstPosition();
    states.clear();
    while (!ws->IsEnded()) {
        ws->ExecuteToNextDebugPoint();
        states.push_back(ws->CurrentBreakPointState());
    }
    EXPECT_EQ(states, (std::vector<std::int32_t>{0, 0, 1, 0, 0, 0}));
}

TEST_F(DebugWorkSpaceTest, LocalsArraysConstantsAndScopeCountersAreReachedByName) {
    auto ws = Make();
    ws->RestartAtFirstPosition();
    ws->ExecuteToNextDebugPoint();
    VARIANT value;
    VariantInit(&value);
    ASSERT_EQ(ws->GetVariableValue("a", &value), 1);
    EXPECT_EQ(value.vt, VT_I2);
    EXPECT_EQ(value.iVal, 1);
    VARIANT one;
    VariantInit(&one);
    one.vt = VT_I2;
    one.iVal = 5;
    EXPECT_EQ(ws->SetVariableValue("flag", one), 1);
    ASSERT_EQ(ws->GetVariableValue("flag", &value), 1);
    EXPECT_EQ(value.vt, VT_BOOL);
    EXPECT_EQ(value.boolVal, 1) << "a logical local reads as 1, not -1";
    EXPECT_EQ(ws->GetVariableValue("i", &value), 1);
    EXPECT_EQ(value.iVal, 1);
    EXPECT_EQ(ws->GetVariableValue("limit", &value), 1);
    EXPECT_EQ(value.vt, VT_BOOL);
    EXPECT_EQ(value.boolVal, VARIANT_TRUE) << "constants keep the VARIANT's true";
    EXPECT_EQ(ws->GetVariableValue("nothing", &value), 0);
    EXPECT_EQ(value.vt, VT_EMPTY);
    EXPECT_EQ(ws->SetVariableValue("limit", one), 0) << "constants cannot be set";
    one.vt = VT_I4;
    one.lVal = 70000;
    EXPECT_EQ(ws->SetArrayValue("arr", 1, one), 1);
    ASSERT_EQ(ws->GetArrayValue("arr", 1, &value), 1);
    EXPECT_EQ(value.vt, VT_I4);
    EXPECT_EQ(value.lVal, 70000);
    EXPECT_EQ(ws->GetArrayValue("arr", 2, &value), 1);
    EXPECT_EQ(value.vt, VT_EMPTY) << "an index equal to the count";
    EXPECT_EQ(ws->GetArrayValue("none", 0, &value), 0);
}

TEST_F(DebugWorkSpaceTest, AProgramWithoutPointsRunsAWholeCycleAtRestart) {
    deb_ = DebFile();
    auto ws = Make();
    ws->RestartAtFirstPosition();
    EXPECT_TRUE(ws->IsEnded());
    EXPECT_EQ(Read<std::uint8_t>(*ws, flag_), 1);
    EXPECT_EQ(notify_.Take(), (std::vector<std::string>{"reset"}));
}

TEST_F(DebugWorkSpaceTest, ALoopWithoutPointsStopsAtTheStepLimit) {
    TestProgram loop;
    loop.Jump(tic::JMP, 0);
    const std::string base = loop.Save(Path("loop"));
    DebFile().Write(base + ".deb");
    interpreter::VLDebugWorkSpace ws(false, &serverDB_, &internal_, &globals_, &library_, &notify_);
    ws.LoadProgram(base, 4);
    ws.LoadDebugInfo(base);
    ws.LinkProgram();
    ws.Restart();
    EXPECT_FALSE(ws.ExecuteToNextDebugPoint(1000));
    EXPECT_FALSE(ws.IsEnded());
    ws.Restart();
    EXPECT_FALSE(ws.ExecuteToNextStop(1000)) << "a run passing points";
    EXPECT_FALSE(ws.IsEnded());
}

// A loop of ten turns of three instructions without a point, then the end (31 instructions). Stepping and a run passing
// points run out of a limit below 31.
TEST_F(DebugWorkSpaceTest, ARunPassingPointsCountsItsLimitInInstructions) {
    TestProgram loop;
    const std::uint32_t i = loop.AddWord(0), one = loop.AddWord(1), turns = loop.AddWord(10), more = loop.AddWord(0);
    loop.Emit(tic::ADD_I16, {Op::Local(i), Op::Local(i), Op::Local(one)});
    loop.Emit(tic::LT_I16, {Op::Local(more), Op::Local(i), Op::Local(turns)});
    loop.Jump(tic::JMPT_D, 0, {Op::Local(more)});
    loop.Emit(tic::END);
    const std::string base = loop.Save(Path("counted"));
    DebFile().Write(base + ".deb");
    const struct {
        bool passing;
        std::uint64_t limit;
        bool ends;
    } cases[] = {{false, 30, false}, {false, 31, true}, {true, 30, false}, {true, 31, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.passing ? "passing, limit " : "stepping, limit ") << c.limit);
        interpreter::VLDebugWorkSpace ws(false, &serverDB_, &internal_, &globals_, &library_, &notify_);
        ws.LoadProgram(base, 4);
        ws.LoadDebugInfo(base);
        ws.LinkProgram();
        ws.Restart();
        EXPECT_EQ(c.passing ? ws.ExecuteToNextStop(c.limit) : ws.ExecuteToNextDebugPoint(c.limit), c.ends);
        EXPECT_EQ(ws.IsEnded(), c.ends);
    }
}

// A run given no instruction to execute executes none, stepping or passing points, and says it reached no point.
TEST_F(DebugWorkSpaceTest, ARunWithALimitOfNoInstructionExecutesNothing) {
    auto ws = Make();
    ws->RestartAtFirstPosition();
    notify_.Take();
    for (const bool passing : {false, true}) {
        SCOPED_TRACE(passing ? "passing points" : "stepping");
        EXPECT_FALSE(passing ? ws->ExecuteToNextStop(0) : ws->ExecuteToNextDebugPoint(0));
        EXPECT_FALSE(ws->IsEnded());
        EXPECT_EQ(Read<std::int16_t>(*ws, a_), 0);
        EXPECT_EQ(Position(*ws), "Main.lg 1,10");
        EXPECT_TRUE(notify_.Take().empty());
    }
    EXPECT_TRUE(ws->ExecuteToNextStop());
    EXPECT_TRUE(ws->IsEnded());
    EXPECT_EQ(Read<std::int32_t>(*ws, arr_ + 2), 2);
}

// A library function that asks the debug workspace running it to stop at its next point, as a program call does.
interpreter::VLDebugWorkSpace* stopRequester = nullptr;

extern "C" std::int32_t RequestStopAtNextPoint() {
    stopRequester->StopAtNextPoint();
    return 1;
}

// A run with no breakpoint stops at the first point after a call that asked for a stop, whether that point is on
// the next instruction or past a jump, before executing it; the next run goes on to the end of the cycle.
TEST_F(DebugWorkSpaceTest, ARunPassingPointsStopsAtTheNextPointAfterACallAskingForAStop) {
    for (const bool pointAfterCall : {true, false}) {
        SCOPED_TRACE(pointAfterCall ? "a point right after the call" : "a point past a jump");
        program_ = TestProgram();
        deb_ = DebFile();
        a_ = program_.AddWord(0);
        one_ = program_.AddWord(1);
        flag_ = program_.AddWord(0);
        library_.functions["RequestStopAtNextPoint"] = reinterpret_cast<void*>(&RequestStopAtNextPoint);
        program_.Emit(tic::MOV_I16_DD, {Op::Local(a_), Op::Local(one_)});
        program_.CallNamed("RequestStopAtNextPoint", 0, {{}, {}});
        program_.Emit(tic::ADD_I16, {Op::Local(a_), Op::Local(a_), Op::Local(a_)});
        program_.Jump(tic::JMP, 4);
        program_.Emit(tic::NOT_B, {Op::Local(flag_), Op::Local(flag_)});
        program_.Emit(tic::END);
        deb_.Point(0, 1, 10, {{SourceFile, 0, "Main.lg"}}).Point(1, 1, 11, {}).Point(4, 1, 14, {});
        if (pointAfterCall) {
            deb_.Point(2, 1, 12, {});
        }
        auto ws = Make();
        stopRequester = ws.get();
        ws->RestartAtFirstPosition();
        notify_.Take();
        EXPECT_TRUE(ws->ExecuteToNextStop());
        EXPECT_FALSE(ws->IsEnded());
        EXPECT_EQ(Position(*ws), pointAfterCall ? "Main.lg 1,12" : "Main.lg 1,14");
        EXPECT_EQ(Read<std::int16_t>(*ws, a_), pointAfterCall ? 1 : 2);
        EXPECT_EQ(Read<std::uint8_t>(*ws, flag_), 0);
        EXPECT_EQ(notify_.Take(), (std::vector<std::string>{pointAfterCall ? "pos 1,12" : "pos 1,14"}));
        EXPECT_TRUE(ws->ExecuteToNextStop());
        EXPECT_TRUE(ws->IsEnded());
        EXPECT_EQ(Read<std::uint8_t>(*ws, flag_), 1);
        stopRequester = nullptr;
    }
}

// The main unit calls A, A calls B and B calls C, each in its own file; C divides by zero at its first point.
class NestedCallsTest : public DebugWorkSpaceTest {
protected:
    void SetUp() override {
        program_ = TestProgram();
        deb_ = DebFile();
        const std::uint32_t value = program_.AddWord(0), one = program_.AddWord(1), zero = program_.AddWord(0);
        const std::uint32_t counter = program_.AddWord(7);
        std::vector<std::uint32_t> slots;
        for (int i = 0; i < 3; ++i) {
            slots.push_back(program_.AddWords(2));
        }
        const auto move = [&] { program_.Emit(tic::MOV_I16_DD, {Op::Local(value), Op::Local(one)}); };
        move();
        program_.Gosub(4, slots[0]);
        move();
        program_.Emit(tic::END);
        deb_.Point(0, 1, 10, {{SourceFile, 0, "Main.lg"}})
            .Point(1, 1, 11, {{EnterScope, 0, ""}})
            .Point(2, 1, 12, {{SourceFile, 0, "Main.lg"}})
            .Point(3, 1, 13, {});
        const std::vector<std::string> files = {"A.lg", "B.lg"};
        for (std::uint32_t unit = 1; unit <= 2; ++unit) {
            const std::uint32_t first = 4 * unit, type = unit + 1;
            move();
            program_.Gosub(first + 4, slots[unit]);
            move();
            program_.Return(slots[unit - 1]);
            deb_.Point(first, type, 20, {{EnterUnit, unit, ""}, {SourceFile, 0, files[unit - 1]}})
                .Point(first + 1, type, 21, {})
                .Point(first + 2, type, 22, {{SourceFile, 0, files[unit - 1]}})
                .Point(first + 3, type, 23, {{LeaveUnit, 0, ""}});
        }
        program_.Emit(tic::DIV_I16, {Op::Local(value), Op::Local(one), Op::Local(zero)});
        move();
        program_.Return(slots[2]);
        deb_.Point(12, 4, 20, {{EnterUnit, 3, ""}, {SourceFile, 0, "C.lg"}})
            .Point(13, 4, 21, {})
            .Point(14, 4, 22, {{LeaveUnit, 0, ""}});
        std::vector<std::uint8_t> units;
        Append32(units, 4);
        for (std::uint32_t unit = 0; unit < 4; ++unit) {
            Append32(units, unit);
            AppendString(units, std::string(1, "MABC"[unit]));
            // The main unit has a scope whose counter is I, entered at the call.
            Append32(units, unit == 0 ? 1 : 0);
            if (unit == 0) {
                Append32(units, 0);
                Append32(units, counter);
                Append32(units, 1);
                AppendString(units, "I");
                Append32(units, counter);
            }
            for (int i = 0; i < 3; ++i) {
                Append32(units, 0);
            }
        }
        deb_.Section(2, units);
    }

    // The position, the unit stack and the scope counter I, which the scopes entered make visible.
    static std::string State(interpreter::VLDebugWorkSpace& ws) {
        com::Variant counter;
        const bool seen = ws.GetVariableValue("i", counter.Out()) == 1;
        return Position(ws) + " depth " + std::to_string(ws.UnitDepth()) + " in " +
               (ws.CurrentUnit() != nullptr ? ws.CurrentUnit()->name : "none") +
               (seen ? " i=" + std::to_string(counter.Get().iVal) : "");
    }
};

// A run with no breakpoint passes the calls' entries, exits and returns without stopping; where it stops after the
// fault three calls deep, and where the cycle ends, it leaves the unit stack, file and position that stepping leaves
// there, and tells the changes it passed once, when it stops.
TEST_F(NestedCallsTest, ARunPassingTheCallsLeavesWhatSteppingLeaves) {
    auto stepped = Make();
    stepped->RestartAtFirstPosition();
    std::vector<std::string> states;
    while (!stepped->IsEnded()) {
        EXPECT_TRUE(stepped->ExecuteToNextDebugPoint());
        states.push_back(State(*stepped));
    }
    ASSERT_NE(std::find(states.begin(), states.end(), "C.lg 4,21 depth 4 in C i=7"), states.end())
        << ::testing::PrintToString(states);
    notify_.Take();

    auto passed = Make();
    passed->RestartAtFirstPosition();
    notify_.Take();
    EXPECT_TRUE(passed->ExecuteToNextStop());
    ASSERT_TRUE(passed->Faults().Take().has_value());
    EXPECT_EQ(State(*passed), "C.lg 4,21 depth 4 in C i=7");
    std::string file;
    std::uint32_t type = 0, number = 0;
    ASSERT_TRUE(passed->GetPassedPosition(file, type, number));
    EXPECT_EQ(file + " " + std::to_string(type) + "," + std::to_string(number), "C.lg 4,20");
    EXPECT_EQ(notify_.Take(), (std::vector<std::string>{"file C.lg", "enter", "enter", "enter", "pos 4,21"}));

    EXPECT_TRUE(passed->ExecuteToNextStop());
    EXPECT_TRUE(passed->IsEnded());
    EXPECT_EQ(State(*passed), states.back());
    EXPECT_EQ(notify_.Take(),
              (std::vector<std::string>{"file Main.lg", "leave", "leave", "leave", "pos 1,13", "reset"}));
}

// Programs whose calls a run with no breakpoint passes whole (a unit's entry and exit in one stretch run straight
// through), or in part (a fault inside the call, the unit's own scope between its entry and exit, an entry of a unit
// the debug information lacks), run by stepping and by runs passing the points. At every stop after a fault and at
// the end of the cycle the passing run must leave what stepping leaves there: position, file, unit stack, the scopes
// (how many, and which through their counters I, J and K), the position a fault is told at, and, added up, what it told
// the debugger (the last file, the calls entered less those left, the last position, the end of the cycle).
// A run passing points with no breakpoint executes conversions into a real joined with the operation reading the
// converted value. For every conversion into a real and every operation of its type, reading the value as its first
// source, its second or both, over values at the ends of the source's type, integers Вещ32 rounds, Вещ32's largest
// value, a negative zero and a division by zero, with a point on every operation (between it and its conversion) and
// a jump onto the first operation: the run must leave the data the instructions leave one by one.
TEST_F(DebugWorkSpaceTest, ARunPassingPointsRunsConversionsAndTheirOperationsAsTheInstructionsOneByOne) {
    const std::pair<tic::Code, std::vector<double>> conversions[] = {
        {tic::CVT_I8_R32, {-128, 127}},
        {tic::CVT_I16_R32, {-32768, 32767, 3}},
        {tic::CVT_I32_R32, {INT32_MIN, 16777217}},
        {tic::CVT_I64_R32, {INT32_MAX}},
        {tic::CVT_I8_R64, {-1}},
        {tic::CVT_I16_R64, {-32768}},
        {tic::CVT_I32_R64, {INT32_MIN}},
        {tic::CVT_I64_R64, {-16777219}},
        {tic::CVT_R32_R64, {3.4028234663852886e38, -0.0, 0.1f}},
    };
    for (const auto& [conversion, values] : conversions) {
        const bool single = tic::Find(conversion)->result == tic::Type::R32;
        for (const tic::Code operation : {single ? tic::ADD_R32 : tic::ADD_R64, single ? tic::SUB_R32 : tic::SUB_R64,
                                          single ? tic::MUL_R32 : tic::MUL_R64, single ? tic::DIV_R32 : tic::DIV_R64}) {
            SCOPED_TRACE(std::string(tic::Find(conversion)->name) + " " + std::string(tic::Find(operation)->name));
            program_ = TestProgram();
            deb_ = DebFile();
            const auto real = [&](double value) {
                return single ? program_.AddFloat(static_cast<float>(value)) : program_.AddDouble(value);
            };
            const std::uint32_t converted = real(0), others[] = {real(0), real(-2.5e38)};
            program_.Jump(tic::JMP, 2);
            deb_.Point(0, 1, 10, {{SourceFile, 0, "Main.lg"}});
            std::uint32_t ordinal = 1;
            for (const double value : values) {
                const std::uint32_t from =
                    conversion == tic::CVT_R32_R64
                        ? program_.AddFloat(static_cast<float>(value))
                        : program_.AddDword(static_cast<std::uint32_t>(static_cast<std::int32_t>(value)));
                const Op into = Op::Local(converted);
                for (const std::uint32_t other : others) {
                    for (const auto& [first, second] : {std::pair{into, Op::Local(other)},
                                                        std::pair{Op::Local(other), into}, std::pair{into, into}}) {
                        program_.Emit(conversion, {into, Op::Local(from)});
                        // Each result of its own, so that the data shows every one.
                        program_.Emit(operation, {Op::Local(real(0)), first, second});
                        deb_.Point(ordinal + 1, 1, 11 + ordinal, {});
                        ordinal += 2;
                    }
                }
            }
            program_.Emit(tic::END);

            ExpectAPassingRunLeavesTheDataOfTheInstructionsOneByOne();
        }
    }
}

// A run passing points with no breakpoint executes a scaled sum (an integer made Вещ32 and scaled, widened and summed)
// joined, as one dispatch, as a whole cycle does, and a Вещ64 product with the scaled sum after it that sums the
// product. For every conversion into Вещ32, both operations and both sums, over values at the ends of the type and
// scales beyond Вещ32's range, with a point on every instruction after the first, the first sequence landed on at its
// operation: the run must leave the data the instructions leave one by one.
TEST_F(DebugWorkSpaceTest, ARunPassingPointsRunsScaledSumsAsTheInstructionsOneByOne) {
    const std::pair<tic::Code, std::vector<std::int32_t>> conversions[] = {
        {tic::CVT_I8_R32, {-128}},
        {tic::CVT_I16_R32, {-32768, 32767}},
        {tic::CVT_I32_R32, {INT32_MIN, 16777217}},
        {tic::CVT_I64_R32, {7}},
    };
    for (const auto& [conversion, values] : conversions) {
        for (const tic::Code operation : {tic::MUL_R32, tic::DIV_R32}) {
            for (const tic::Code sum : {tic::ADD_R64, tic::SUB_R64}) {
                SCOPED_TRACE(std::string(tic::Find(conversion)->name) + " " + std::string(tic::Find(operation)->name) +
                             " " + std::string(tic::Find(sum)->name));
                program_ = TestProgram();
                deb_ = DebFile();
                const std::uint32_t converted = program_.AddFloat(0), scaled = program_.AddFloat(0);
                const std::uint32_t widened = program_.AddDouble(0), other = program_.AddDouble(-1.5);
                const std::uint32_t product = program_.AddDouble(0), factor = program_.AddDouble(1.1);
                const std::uint32_t scales[] = {program_.AddFloat(0.25f), program_.AddFloat(3e38f)};
                program_.Jump(tic::JMP, 3);
                deb_.Point(0, 1, 10, {{SourceFile, 0, "Main.lg"}});
                std::uint32_t ordinal = 1;
                for (const std::int32_t value : values) {
                    const std::uint32_t from = program_.AddDword(static_cast<std::uint32_t>(value));
                    for (const std::uint32_t by : scales) {
                        for (const std::uint32_t summand : {product, other}) {
                            program_.Emit(tic::MUL_R64, {Op::Local(product), Op::Local(other), Op::Local(factor)});
                            program_.Emit(conversion, {Op::Local(converted), Op::Local(from)});
                            program_.Emit(operation, {Op::Local(scaled), Op::Local(converted), Op::Local(by)});
                            program_.Emit(tic::CVT_R32_R64, {Op::Local(widened), Op::Local(scaled)});
                            program_.Emit(sum, {Op::Local(other), Op::Local(summand), Op::Local(widened)});
                            program_.Emit(tic::MOV_R64_DD, {Op::Local(program_.AddDouble(0)), Op::Local(other)});
                            for (std::uint32_t point = 1; point < 6; ++point) {
                                deb_.Point(ordinal + point, 1, 11 + ordinal + point, {});
                            }
                            ordinal += 6;
                        }
                    }
                }
                program_.Emit(tic::END);

                ExpectAPassingRunLeavesTheDataOfTheInstructionsOneByOne();
            }
        }
    }
}

// A run passing points with no breakpoint executes a Вещ64 product and the addition after it joined, and a Цел32
// product and the subtraction after it (`a * 3 - b`), the product taken as the second source, the first, or both,
// with and without a point between them, and a jump onto the first sum: the run must leave the data the instructions
// leave one by one.
TEST_F(DebugWorkSpaceTest, ARunPassingPointsRunsProductsAndTheirSumsAsTheInstructionsOneByOne) {
    const struct {
        const char* name;
        tic::Code product, sum;
    } types[] = {
        {"Вещ64", tic::MUL_R64, tic::ADD_R64},
        {"Цел32", tic::MUL_I32, tic::SUB_I32},
    };
    for (const auto& type : types) {
        for (const bool pointBetween : {false, true}) {
            SCOPED_TRACE(std::string(type.name) + (pointBetween ? ", a point between" : ", no point between"));
            program_ = TestProgram();
            deb_ = DebFile();
            const bool real = type.product == tic::MUL_R64;
            const auto value = [&](double v) {
                return real ? program_.AddDouble(v) : program_.AddDword(static_cast<std::uint32_t>(v));
            };
            const std::uint32_t factor = value(real ? 1.75 : 3), product = value(0), base = value(real ? 0.5 : -7);
            program_.Jump(tic::JMP, 2);
            deb_.Point(0, 1, 10, {{SourceFile, 0, "Main.lg"}});
            std::uint32_t ordinal = 1;
            const Op into = Op::Local(product);
            // The jump lands on the first sum, inside its sequence.
            for (const auto& [first, second] :
                 {std::pair{into, into}, std::pair{Op::Local(base), into}, std::pair{into, Op::Local(base)}}) {
                program_.Emit(type.product, {into, Op::Local(base), Op::Local(factor)});
                // Each sum of its own, so that the data shows every one.
                program_.Emit(type.sum, {Op::Local(value(0)), first, second});
                if (pointBetween) {
                    deb_.Point(ordinal + 1, 1, 11 + ordinal, {});
                }
                ordinal += 2;
            }
            program_.Emit(tic::END);

            ExpectAPassingRunLeavesTheDataOfTheInstructionsOneByOne();
        }
    }
}

TEST_F(PassedCallsTest, ARunPassingCallsWholeOrInPartLeavesWhatSteppingLeaves) {
    // The main unit's loop turns while `turns` counts down from 3 to 0, entering its scope I, calling F (in F.lg)
    // and leaving the scope after the return; F divides by `turns`, so its last call meets a fault between its
    // entry and its exit. After the loop the main unit divides by zero.
    // Where the division by `turns` lies: in F, in the caller right after the return, or in the loop's body after it
    // entered its scope, before the call.
    enum class Fault { InF, AfterReturn, BeforeCall };
    // The main unit's loop and its points, the same in each program below; the unit it calls starts at word 11.
    const auto mainLoop = [this](Fault fault) {
        TestProgram& p = program_;
        Move();
        fault == Fault::BeforeCall ? Divide(turns_) : Move();
        p.Gosub(11, slots_[0]);
        fault == Fault::AfterReturn ? Divide(turns_) : Move();
        p.Emit(tic::SUB_I16, {Op::Local(turns_), Op::Local(turns_), Op::Local(one_)});
        p.Emit(tic::LT_I16, {Op::Local(flag_), Op::Local(turns_), Op::Local(zero_)});
        p.Jump(tic::JMPT_D, 8, {Op::Local(flag_)});
        p.Jump(tic::JMP, 1);
        Divide(zero_);
        Move();
        p.Emit(tic::END);
        deb_.Point(0, 1, 10, {{SourceFile, 0, "Main.lg"}})
            .Point(1, 1, 11, {{EnterScope, 0, ""}})
            .Point(2, 1, 12, {})
            .Point(3, 1, 13, {{SourceFile, 0, "Main.lg"}})
            .Point(4, 1, 14, {{LeaveScope, 0, ""}})
            .Point(8, 1, 15, {});
    };
    const auto loopCallingF = [this, &mainLoop](std::vector<DebFile::Tag> fEntry, std::vector<DebFile::Tag> fMiddle,
                                                std::vector<DebFile::Tag> fExit = {{LeaveUnit, 0, ""}},
                                                Fault fault = Fault::InF) {
        TestProgram& p = program_;
        mainLoop(fault);
        fault == Fault::InF ? Divide(turns_) : Move();
        Move();
        p.Return(slots_[0]);
        deb_.Point(9, 1, 16, {})
            .Point(10, 1, 17, {})
            .Point(11, 2, 20, std::move(fEntry))
            .Point(12, 2, 21, std::move(fMiddle))
            .Point(13, 2, 22, std::move(fExit));
        Units({{0, "Main", {{0, "i"}}}, {1, "F", {{0, "k"}}}});
    };
    // The same loop whose F calls G (in G.lg) before dividing by `turns` after G returns.
    const auto loopCallingFCallingG = [this, &mainLoop] {
        TestProgram& p = program_;
        mainLoop(Fault::InF);
        Move();
        p.Gosub(15, slots_[1]);
        Divide(turns_);
        p.Return(slots_[0]);
        Move();
        p.Return(slots_[1]);
        deb_.Point(9, 1, 16, {})
            .Point(10, 1, 17, {})
            .Point(11, 2, 20, {{SourceFile, 0, "F.lg"}, {EnterUnit, 1, ""}})
            .Point(12, 2, 21, {})
            .Point(13, 2, 22, {{SourceFile, 0, "F.lg"}})
            .Point(14, 2, 23, {{LeaveUnit, 0, ""}})
            .Point(15, 3, 30, {{SourceFile, 0, "G.lg"}, {EnterUnit, 2, ""}})
            .Point(16, 3, 31, {{LeaveUnit, 0, ""}});
        Units({{0, "Main", {{0, "i"}}}, {1, "F", {{0, "k"}}}, {2, "G", {{0, "j"}}}});
    };
    // The loop calling F, whose last call ends the cycle inside it: when `turns` is 0, F divides by zero and goes on to
    // the program's end.
    const auto loopEndingInsideF = [this, &mainLoop] {
        TestProgram& p = program_;
        mainLoop(Fault::InF);
        p.Emit(tic::LT_I16, {Op::Local(flag_), Op::Local(turns_), Op::Local(one_)});
        p.Jump(tic::JMPT_D, 14, {Op::Local(flag_)});
        p.Return(slots_[0]);
        Divide(zero_);
        p.Emit(tic::END);
        deb_.Point(11, 2, 20, {{SourceFile, 0, "F.lg"}, {EnterUnit, 1, ""}})
            .Point(13, 2, 22, {{LeaveUnit, 0, ""}})
            .Point(14, 2, 23, {})
            .Point(15, 2, 24, {});
        Units({{0, "Main", {{0, "i"}}}, {1, "F", {{0, "k"}}}});
    };
    // A loop calling F (in F.lg) from two places in its body: F's return goes back to each in turn. F divides by
    // `turns`, so both calls in the last turn meet a fault.
    const auto loopCallingFTwice = [this] {
        TestProgram& p = program_;
        EmitLoopCallingTwice();
        Divide(turns_);
        Move();
        p.Return(slots_[0]);
        deb_.Point(0, 1, 10, {{SourceFile, 0, "Main.lg"}})
            .Point(1, 1, 11, {{EnterScope, 0, ""}})
            .Point(2, 1, 12, {})
            .Point(3, 1, 13, {{SourceFile, 0, "Main.lg"}})
            .Point(5, 1, 14, {{SourceFile, 0, "Main.lg"}})
            .Point(6, 1, 15, {{LeaveScope, 0, ""}})
            .Point(10, 1, 16, {})
            .Point(12, 2, 20, {{SourceFile, 0, "F.lg"}, {EnterUnit, 1, ""}})
            .Point(13, 2, 21, {{LeaveUnit, 0, ""}});
        Units({{0, "Main", {{0, "i"}}}, {1, "F", {{0, "k"}}}});
    };
    // The main unit calls A (in A.lg, with scope J), which enters J, calls B (in B.lg), divides by zero after the
    // return and leaves J; B's exit names A's file again, the return into A does not. The main unit divides by zero
    // after A returns.
    const auto nested = [this](std::vector<DebFile::Tag> bEntry, std::vector<DebFile::Tag> bMiddle) {
        TestProgram& p = program_;
        Move();
        p.Gosub(5, slots_[0]);
        Divide(zero_);
        Move();
        p.Emit(tic::END);
        Move();
        p.Gosub(10, slots_[1]);
        Divide(zero_);
        Move();
        p.Return(slots_[0]);
        Move();
        Move();
        p.Return(slots_[1]);
        deb_.Point(0, 1, 10, {{SourceFile, 0, "Main.lg"}})
            .Point(1, 1, 11, {{EnterScope, 0, ""}})
            .Point(2, 1, 12, {{SourceFile, 0, "Main.lg"}})
            .Point(3, 1, 13, {{LeaveScope, 0, ""}})
            .Point(4, 1, 14, {})
            .Point(5, 2, 20, {{EnterUnit, 1, ""}, {SourceFile, 0, "A.lg"}})
            .Point(6, 2, 21, {{EnterScope, 0, ""}})
            .Point(7, 2, 22, {})
            .Point(8, 2, 23, {{LeaveScope, 0, ""}})
            .Point(9, 2, 24, {{LeaveUnit, 0, ""}})
            .Point(10, 3, 30, std::move(bEntry))
            .Point(11, 3, 31, std::move(bMiddle))
            .Point(12, 3, 32, {{LeaveUnit, 0, ""}, {SourceFile, 0, "A.lg"}});
        Units({{0, "Main", {{0, "i"}}}, {1, "A", {{0, "j"}}}, {2, "B", {{0, "k"}}}});
    };
    const std::vector<Case> cases = {
        {"a loop calling a function",
         [&] {
             loopCallingF({{SourceFile, 0, "F.lg"}, {EnterUnit, 1, ""}}, {});
         }},
        {"a loop calling a function that enters its own scope",
         [&] {
             loopCallingF({{SourceFile, 0, "F.lg"}, {EnterUnit, 1, ""}}, {{EnterScope, 0, ""}});
         }},
        {"a loop calling a function whose entry changes the file between",
         [&] {
             loopCallingF({{EnterUnit, 1, ""}}, {{SourceFile, 0, "F.lg"}});
         }},
        {"a loop calling a function whose exit enters the caller's scope once more",
         [&] {
             loopCallingF({{SourceFile, 0, "F.lg"}, {EnterUnit, 1, ""}}, {}, {{LeaveUnit, 0, ""}, {EnterScope, 0, ""}});
         }},
        {"a loop calling a function in its caller's file",
         [&] {
             loopCallingF({{SourceFile, 0, "Main.lg"}, {EnterUnit, 1, ""}}, {});
         }},
        {"a loop calling a function without a file",
         [&] {
             loopCallingF({{EnterUnit, 1, ""}}, {});
         }},
        {"a loop calling a function that changes the file inside",
         [&] {
             loopCallingF({{SourceFile, 0, "F.lg"}, {EnterUnit, 1, ""}}, {{SourceFile, 0, "G.lg"}});
         }},
        {"a loop calling a function whose exit names the caller's file",
         [&] {
             loopCallingF({{SourceFile, 0, "F.lg"}, {EnterUnit, 1, ""}}, {},
                          {{LeaveUnit, 0, ""}, {SourceFile, 0, "Main.lg"}});
         }},
        {"a loop faulting right after a function returns",
         [&] {
             loopCallingF({{SourceFile, 0, "F.lg"}, {EnterUnit, 1, ""}}, {}, {{LeaveUnit, 0, ""}}, Fault::AfterReturn);
         }},
        {"a loop faulting right after a function in its caller's file returns",
         [&] {
             loopCallingF({{SourceFile, 0, "Main.lg"}, {EnterUnit, 1, ""}}, {}, {{LeaveUnit, 0, ""}},
                          Fault::AfterReturn);
         }},
        {"a loop faulting in its body before it calls a function",
         [&] {
             loopCallingF({{SourceFile, 0, "F.lg"}, {EnterUnit, 1, ""}}, {}, {{LeaveUnit, 0, ""}}, Fault::BeforeCall);
         }},
        {"a loop calling a function that calls another", loopCallingFCallingG},
        {"a loop calling a function that ends the cycle", loopEndingInsideF},
        {"a loop calling a function from two places", loopCallingFTwice},
        {"a loop calling a function whose unit is unknown",
         [&] {
             loopCallingF({{SourceFile, 0, "F.lg"}, {EnterUnit, 7, ""}}, {});
         }},
        {"a call within a call",
         [&] {
             nested({{EnterUnit, 2, ""}, {SourceFile, 0, "B.lg"}}, {});
         }},
        {"a call within a call entering the inner unit's scope",
         [&] {
             nested({{EnterUnit, 2, ""}, {SourceFile, 0, "B.lg"}}, {{EnterScope, 0, ""}});
         }},
        {"a call within a call leaving a scope entered before it",
         [&] {
             nested({{EnterUnit, 2, ""}, {SourceFile, 0, "B.lg"}}, {{LeaveScope, 0, ""}});
         }},
        {"a call within a call whose entry has no file",
         [&] {
             nested({{EnterUnit, 2, ""}}, {});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.build();
        ExpectPassingLeavesWhatSteppingLeaves(2U);
    }
}

// A run with no breakpoint executes the joined sequences and looks for a fault only after the instructions that can
// meet one. Here a loop's body holds one instruction or joined sequence of each kind that can meet a fault (a
// division, moves from, to and between indexed elements, a counter's load joined with its widening and addition or
// with the element it chooses, a conditional jump on an indexed element, a fault right before a jump), faulting in
// some of its four turns, with a point on every instruction or on some. At every stop after a fault and at the end the
// passing run must leave what stepping leaves, the values of the data included.
class JoinedRunFaultsTest : public PassedCallsTest {
protected:
    struct Step {
        std::function<void()> emit;
        bool point;
        std::vector<DebFile::Tag> tags = {};
    };

    void SetUp() override {
        PassedCallsTest::SetUp();
        // Indexed by `turns` (3, 2, 1, 0 in the body's turns; index 0 is outside every array): the values choose
        // elements of `elements`, the second of them 0, outside it too.
        choices_ = program_.AddWord(1);
        program_.AddWord(0);
        program_.AddWord(2);
        elements_ = program_.AddWords(3);
        widened_ = program_.AddDword(0);
        sum_ = program_.AddDword(0);
        picked_ = program_.AddWord(0);
        converted_ = program_.AddDouble(0);
        scaled_ = program_.AddDouble(0.5);
        wideElements_ = program_.AddDword(7);
        program_.AddDword(11);
        widePicked_ = program_.AddDword(0);
        shown_ = {value_, elements_, elements_ + 1, elements_ + 2, widened_, sum_, picked_, flag_, widePicked_};
        for (std::uint32_t word = 0; word < 4; ++word) {
            shown_.push_back(converted_ + word);
            shown_.push_back(scaled_ + word);
        }
    }

    Op Choice() const { return Op::LocalArray(choices_, Op::Local(turns_)); }
    Op Element() const { return Op::LocalArray(elements_, Op::Local(value_)); }
    // Of the two Цел32 elements: the values 1 and 2 choose them, 0 none.
    Op WideElement() const { return Op::LocalArray(wideElements_, Op::Local(value_)); }

    // The body between the loop's head and its count: the loop turns while `turns` counts down from 3 to 0.
    void Loop(const std::vector<Step>& body) {
        TestProgram& p = program_;
        Move();
        deb_.Point(0, 1, 10, {{SourceFile, 0, "Main.lg"}});
        std::uint32_t line = 11;
        for (const Step& step : body) {
            const std::uint32_t ordinal = p.Ordinal();
            step.emit();
            if (step.point) {
                deb_.Point(ordinal, 1, line, step.tags);
            }
            ++line;
        }
        const std::uint32_t count = p.Emit(tic::SUB_I16, {Op::Local(turns_), Op::Local(turns_), Op::Local(one_)});
        p.Emit(tic::LT_I16, {Op::Local(flag_), Op::Local(turns_), Op::Local(zero_)});
        p.Jump(tic::JMPT_D, count + 4, {Op::Local(flag_)});
        p.Jump(tic::JMP, 1);
        Move();
        p.Emit(tic::END);
        deb_.Point(count, 1, line, {}).Point(count + 4, 1, line + 1, {});
        Units({{0, "Main", {{0, "i"}, {1, "j"}}}});
    }

    std::uint32_t choices_ = 0, elements_ = 0, widened_ = 0, sum_ = 0, picked_ = 0, converted_ = 0, scaled_ = 0;
    std::uint32_t wideElements_ = 0, widePicked_ = 0;
};

TEST_F(JoinedRunFaultsTest, ARunPassingPointsHandsOverAtEveryFaultWhereSteppingStops) {
    TestProgram& p = program_;
    const auto divide = [&] { p.Emit(tic::DIV_I16, {Op::Local(value_), Op::Local(one_), Op::Local(turns_)}); };
    const auto load = [&] { p.Emit(tic::MOV_I16_DO, {Op::Local(value_), Choice()}); };
    const auto widen = [&] { p.Emit(tic::CVT_I16_I32, {Op::Local(widened_), Op::Local(value_)}); };
    const auto add = [&] { p.Emit(tic::ADD_I32, {Op::Local(sum_), Op::Local(sum_), Op::Local(widened_)}); };
    const auto widenTurns = [&] { p.Emit(tic::CVT_I16_I32, {Op::Local(widened_), Op::Local(turns_)}); };
    const auto subtract = [&] { p.Emit(tic::SUB_I32, {Op::Local(sum_), Op::Local(sum_), Op::Local(widened_)}); };
    const auto element = [&] { p.Emit(tic::MOV_I16_DO, {Op::Local(picked_), Element()}); };
    const auto wideElement = [&] { p.Emit(tic::MOV_I32_DO, {Op::Local(widePicked_), WideElement()}); };
    const auto addPicked = [&] { p.Emit(tic::ADD_I32, {Op::Local(sum_), Op::Local(widePicked_), Op::Local(sum_)}); };
    const auto store = [&] { p.Emit(tic::MOV_I16_OD, {Element(), Op::Local(turns_)}); };
    const auto between = [&] { p.Emit(tic::MOV_I16_OO, {Element(), Choice()}); };
    const auto wideStore = [&] {
        p.Emit(tic::MOV_W32_OD, {Op::LocalArray(elements_, Op::Local(turns_)), Op::Local(one_)});
    };
    const auto plain = [&] { Move(); };
    const auto jumpOnChoice = [&] { p.Jump(tic::JMPT_O, p.Ordinal() + 2, {Choice()}); };
    const auto jumpOn = [&] { p.Jump(tic::JMP, p.Ordinal() + 1); };
    // Over the next instruction in the first two turns only.
    const auto whileTurnsAboveOne = [&] {
        p.Emit(tic::LT_I16, {Op::Local(picked_), Op::Local(one_), Op::Local(turns_)});
    };
    const auto jumpOverNext = [&] { p.Jump(tic::JMPT_D, p.Ordinal() + 2, {Op::Local(picked_)}); };
    // A jump taken on the second of two passes in each turn, and on the first in the last turn, whose other pass runs
    // through it to a jump of its own.
    const auto jumpOverThree = [&] { p.Jump(tic::JMPT_D, p.Ordinal() + 3, {Op::Local(picked_)}); };
    const auto pick = [&] { p.Emit(tic::MOV_I16_DD, {Op::Local(picked_), Op::Local(one_)}); };
    // A conversion into a real and the operation reading it, which a whole cycle joins.
    const auto convert = [&] { p.Emit(tic::CVT_I16_R64, {Op::Local(converted_), Op::Local(turns_)}); };
    const auto scale = [&] { p.Emit(tic::MUL_R64, {Op::Local(scaled_), Op::Local(converted_), Op::Local(scaled_)}); };
    const auto jumpBackTwo = [&] { p.Jump(tic::JMP, p.Ordinal() - 3); };
    // The quotient added to, and the remainder `1 - 1 / turns * turns`, which a whole cycle joins with the division.
    const auto addQuotient = [&] { p.Emit(tic::ADD_I16, {Op::Local(picked_), Op::Local(one_), Op::Local(value_)}); };
    const auto multiply = [&] { p.Emit(tic::MUL_I16, {Op::Local(picked_), Op::Local(value_), Op::Local(turns_)}); };
    const auto subtract16 = [&] { p.Emit(tic::SUB_I16, {Op::Local(value_), Op::Local(one_), Op::Local(picked_)}); };
    // The remainder of a sum, `(1 * turns + 1) - (1 * turns + 1) / turns * turns`: the pair, the pair again, its
    // quotient, the product and the subtraction, which a whole cycle joins.
    const auto pairProduct = [&](bool again) {
        return [&, again] {
            p.Emit(tic::MUL_I16, {Op::Local(again ? picked_ : value_), Op::Local(one_), Op::Local(turns_)});
        };
    };
    const auto pairSum = [&](bool again) {
        return [&, again] {
            const std::uint32_t into = again ? picked_ : value_;
            p.Emit(tic::ADD_I16, {Op::Local(into), Op::Local(into), Op::Local(one_)});
        };
    };
    const auto divideAgain = [&] { p.Emit(tic::DIV_I16, {Op::Local(picked_), Op::Local(picked_), Op::Local(turns_)}); };
    const auto multiplyAgain = [&] {
        p.Emit(tic::MUL_I16, {Op::Local(picked_), Op::Local(picked_), Op::Local(turns_)});
    };
    const auto subtractAgain = [&] {
        p.Emit(tic::SUB_I16, {Op::Local(value_), Op::Local(value_), Op::Local(picked_)});
    };
    const auto remainderOfSum = [&](bool points) {
        return std::vector<Step>{{plain, true},
                                 {pairProduct(false), points},
                                 {pairSum(false), points},
                                 {pairProduct(true), points},
                                 {pairSum(true), points},
                                 {divideAgain, points},
                                 {multiplyAgain, points},
                                 {subtractAgain, points},
                                 {plain, true}};
    };
    // A conversion moved into the element a counter's value chooses.
    const auto storeConverted = [&] { p.Emit(tic::MOV_R64_OD, {WideElement(), Op::Local(converted_)}); };
    const auto pickInLastTurn = [&] { p.Emit(tic::LE_I16, {Op::Local(picked_), Op::Local(turns_), Op::Local(one_)}); };
    struct Case {
        std::string name;
        std::vector<Step> body;
    };
    const std::vector<Case> cases = {
        {"a division", {{plain, true}, {divide, true}, {plain, true}}},
        {"a division with no point after it in the stretch", {{plain, true}, {divide, true}, {plain, false}}},
        {"a division right before a jump", {{plain, true}, {divide, true}, {jumpOn, true}, {plain, true}}},
        {"a division right before a jump with no point on it", {{divide, true}, {jumpOn, false}, {plain, false}}},
        {"a move from an element", {{load, true}, {plain, true}}},
        {"a move to an element", {{load, true}, {store, true}, {plain, false}}},
        {"a move between elements", {{load, true}, {between, true}, {plain, true}}},
        {"a wide move to an element", {{wideStore, true}, {plain, true}}},
        {"a counter's load, widening and addition with points on each",
         {{load, true}, {widen, true}, {add, true}, {plain, true}}},
        {"a counter's load, widening and addition with a point at the widening",
         {{load, true}, {widen, true}, {add, false}, {plain, true}}},
        {"a counter's load, widening and addition with a point at the addition",
         {{load, true}, {widen, false}, {add, true}, {plain, true}}},
        {"a counter's load, widening and addition with no point inside",
         {{load, true}, {widen, false}, {add, false}, {plain, true}}},
        {"a counter's load, widening and addition handing the sum on to a widening and subtraction",
         {{load, true}, {widen, true}, {add, true}, {widenTurns, true}, {subtract, true}, {plain, true}}},
        {"a counter's load, widening and addition handing the sum on with no point inside",
         {{load, true}, {widen, false}, {add, false}, {widenTurns, false}, {subtract, false}, {plain, true}}},
        {"a counter's load and widening", {{load, true}, {widen, true}, {plain, true}}},
        {"a counter's load and widening with no point after", {{load, true}, {widen, false}, {plain, false}}},
        {"a counter's load and the element it chooses", {{load, true}, {element, true}, {plain, true}}},
        {"a counter's load and the element it chooses with no point inside",
         {{load, true}, {element, false}, {plain, true}}},
        {"a counter's load, the element it chooses and the addition reading it",
         {{load, true}, {wideElement, true}, {addPicked, true}, {plain, true}}},
        {"a counter's load, the element it chooses and the addition reading it with no point inside",
         {{load, true}, {wideElement, false}, {addPicked, false}, {plain, true}}},
        {"a conditional jump on an element", {{plain, true}, {jumpOnChoice, true}, {plain, true}, {plain, true}}},
        {"a conversion into a real and the operation reading it", {{convert, true}, {scale, true}, {divide, true}}},
        {"a conversion into a real and the operation reading it with no point inside",
         {{plain, true}, {convert, false}, {scale, false}, {divide, true}}},
        {"a division and the addition of its quotient", {{divide, true}, {addQuotient, true}, {plain, true}}},
        {"a division and the addition of its quotient with no point inside",
         {{plain, true}, {divide, false}, {addQuotient, false}, {plain, true}}},
        {"a remainder", {{divide, true}, {multiply, true}, {subtract16, true}, {plain, true}}},
        {"a remainder with no point inside", {{plain, true}, {divide, false}, {multiply, false}, {subtract16, false}}},
        {"the remainder of a sum", remainderOfSum(true)},
        {"the remainder of a sum with no point inside", remainderOfSum(false)},
        {"a conversion moved into an element", {{load, true}, {convert, true}, {storeConverted, true}, {plain, true}}},
        {"a conversion moved into an element with no point inside",
         {{load, true}, {convert, false}, {storeConverted, false}, {plain, true}}},
        {"a body entering and leaving its scope, faulting inside it",
         {{plain, true, {{EnterScope, 0, ""}}}, {divide, true}, {plain, true}, {plain, true, {{LeaveScope, 0, ""}}}}},
        {"a body entering and leaving its scope, faulting after it",
         {{plain, true, {{EnterScope, 0, ""}}}, {plain, true, {{LeaveScope, 0, ""}}}, {divide, true}, {plain, true}}},
        {"a body entering and leaving two scopes, faulting between them",
         {{plain, true, {{EnterScope, 0, ""}}},
          {plain, true, {{EnterScope, 1, ""}}},
          {plain, true, {{LeaveScope, 0, ""}}},
          {divide, true},
          {plain, true, {{LeaveScope, 0, ""}}}}},
        {"a body leaving a scope and entering another, faulting between them",
         {{plain, true, {{LeaveScope, 0, ""}}}, {divide, true}, {plain, true, {{EnterScope, 1, ""}}}}},
        {"a body leaving a scope and entering another in each of two stretches, one changing the file",
         {{plain, true, {{LeaveScope, 0, ""}}},
          {plain, true, {{EnterScope, 1, ""}}},
          {jumpOn, false},
          {divide, true, {{SourceFile, 0, "Main.lg"}}},
          {plain, true},
          {plain, true, {{LeaveScope, 0, ""}}},
          {plain, true, {{EnterScope, 0, ""}}}}},
        {"a body whose jump over a point naming a file is taken in its first two turns only",
         {{plain, true, {{EnterScope, 0, ""}}},
          {whileTurnsAboveOne, true},
          {divide, true},
          {jumpOverNext, false},
          {plain, true, {{SourceFile, 0, "Other.lg"}}},
          {plain, true, {{LeaveScope, 0, ""}}}}},
        {"a body passing a jump twice in each turn, taken on its first pass in the last turn",
         {{plain, true},
          {plain, true},
          {jumpOverThree, false},
          {pick, true, {{EnterScope, 0, ""}}},
          {jumpBackTwo, false},
          {plain, true, {{LeaveScope, 0, ""}}},
          {divide, true},
          {pickInLastTurn, true}}},
        {"a body passing a jump twice in each turn, taken on its first pass in the last turn, naming a file before it",
         {{plain, true},
          {plain, true, {{SourceFile, 0, "Main.lg"}}},
          {jumpOverThree, false},
          {pick, true, {{EnterScope, 0, ""}}},
          {jumpBackTwo, false},
          {plain, true, {{LeaveScope, 0, ""}}},
          {divide, true},
          {pickInLastTurn, true}}},
        {"a body entering its scope twice and leaving it once",
         {{plain, true, {{EnterScope, 0, ""}}},
          {divide, true},
          {plain, true, {{EnterScope, 0, ""}}},
          {plain, true, {{LeaveScope, 0, ""}}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Loop(c.body);
        ExpectPassingLeavesWhatSteppingLeaves(2U);
    }
}

using DebugInfoTest = EngineFixture;

TEST_F(DebugInfoTest, ReadsWhatTheSectionsHoldAndStopsAtTheirEnds) {
    DebFile deb;
    deb.Point(4, 1, 2, {{SourceFile, 0, "a.lg"}, {0x99, 0, ""}})
        .Point(4, 7, 7, {{LeaveUnit, 0, ""}})
        .Point(9, 3, 3, {});
    std::vector<std::uint8_t> constants;
    Append32(constants, 2);
    AppendString(constants, "Big");
    Append16(constants, 17);
    AppendString(constants, "Flag");
    Append16(constants, VT_BOOL);
    constants.push_back(1);
    deb.Section(5, constants);
    deb.Write(Path("x.deb"), 4);
    interpreter::DebugInfo info;
    info.Load(Path("x.deb"));
    ASSERT_EQ(info.Points().size(), 2u) << "the count says 4, the section holds three records for two ordinals";
    const interpreter::DebugPoint* merged = info.FindPoint(4);
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->elemType, 1u);
    ASSERT_EQ(merged->tags.size(), 2u) << "the kind without a class is dropped";
    EXPECT_EQ(merged->tags[1].kind, LeaveUnit);
    EXPECT_EQ(info.Constants().at("big").value.Get().vt, VT_EMPTY);
    EXPECT_EQ(info.Constants().at("flag").value.Get().boolVal, VARIANT_TRUE);
}

TEST_F(DebugInfoTest, AHeadAloneGivesEmptyMaps) {
    WriteFile(Path("h.deb"), std::vector<std::uint8_t>(256, 0));
    interpreter::DebugInfo info;
    info.Load(Path("h.deb"));
    EXPECT_TRUE(info.Points().empty());
    EXPECT_EQ(info.FindUnit(0), nullptr);
}

} // namespace
} // namespace interpretertest
