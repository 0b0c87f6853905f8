// Stepping from debug point to debug point over a code file and its debug information, breakpoints by source
// position, variables by name, and the reader of the debug information.

#include "common/InstructionSet.h"
#include "probe/interpreter/VLDebugWorkSpace.h"
#include "probe/interpreter/ValueType.h"
#include "probe/interpreter/tests/InterpreterTestSupport.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>

namespace interpretertest {
namespace {

// The debug-information file: a 256-byte head and the sections given, each body as built.
class DebFile {
public:
    struct Tag {
        std::uint32_t kind;
        std::uint32_t value = 0;
        std::string text;
    };
    DebFile& Point(std::uint32_t position, std::uint32_t elemType, std::uint32_t elemNum, std::vector<Tag> tags) {
        Append32(points_, position);
        Append32(points_, elemType);
        Append32(points_, elemNum);
        Append32(points_, static_cast<std::uint32_t>(tags.size()));
        for (const Tag& tag : tags) {
            Append32(points_, tag.kind);
            if ((tag.kind & 0x40000) != 0) {
                AppendString(points_, tag.text);
            } else if ((tag.kind & 0x20000) != 0) {
                Append32(points_, tag.value);
            }
        }
        ++pointCount_;
        return *this;
    }
    // Raw section bodies, after the points.
    DebFile& Section(std::uint32_t id, std::vector<std::uint8_t> body) {
        sections_.emplace_back(id, std::move(body));
        return *this;
    }
    void Write(const std::string& path, std::int64_t pointCount = -1) const {
        std::vector<std::uint8_t> file(256, 0);
        file[0] = 4;
        std::vector<std::uint8_t> points;
        Append32(points, pointCount < 0 ? pointCount_ : static_cast<std::uint32_t>(pointCount));
        points.insert(points.end(), points_.begin(), points_.end());
        const auto append = [&](std::uint32_t id, const std::vector<std::uint8_t>& body) {
            Append32(file, id);
            Append32(file, static_cast<std::uint32_t>(body.size()));
            file.insert(file.end(), 24, 0);
            file.insert(file.end(), body.begin(), body.end());
        };
        for (const auto& [id, body] : sections_) {
            append(id, body);
        }
        append(1, points);
        WriteFile(path, file);
    }

private:
    std::vector<std::uint8_t> points_;
    std::uint32_t pointCount_ = 0;
    std::vector<std::pair<std::uint32_t, std::vector<std::uint8_t>>> sections_;
};

constexpr std::uint32_t SourceFile = 0x40001, EnterUnit = 0x20002, LeaveUnit = 0x10003, EnterScope = 0x20004,
                        LeaveScope = 0x10005;

class RecordingNotify : public interpreter::VLNotifyInt {
public:
    void SetCurrentPos(std::uint32_t elemType, std::uint32_t elemNum) override {
        events.push_back("pos " + std::to_string(elemType) + "," + std::to_string(elemNum));
    }
    void SetCurrentFile(const std::string& file) override { events.push_back("file " + file); }
    void EnterCall() override { events.push_back("enter"); }
    void LeaveCall() override { events.push_back("leave"); }
    void ResetCalls() override { events.push_back("reset"); }
    std::vector<std::string> Take() { return std::exchange(events, {}); }
    std::vector<std::string> events;
};

// Units: 0 "main" with locals A (Цел16), Flag (Лог), array Arr of two Цел32 and a scope whose counter is I;
// 1 "sub".
std::vector<std::uint8_t> Units(std::uint32_t a, std::uint32_t flag, std::uint32_t arr, std::uint32_t counter) {
    std::vector<std::uint8_t> body;
    Append32(body, 2);
    Append32(body, 0);
    AppendString(body, "Main");
    Append32(body, 1); // scopes
    Append32(body, 0);
    Append32(body, counter);
    Append32(body, 1);
    AppendString(body, "I");
    Append32(body, counter);
    Append32(body, 2); // locals
    AppendString(body, "A");
    Append32(body, VT_I2);
    Append32(body, a);
    AppendString(body, "Flag");
    Append32(body, VT_BOOL);
    Append32(body, flag);
    Append32(body, 1); // arrays
    AppendString(body, "Arr");
    Append32(body, VT_I4);
    Append32(body, 2);
    Append32(body, arr);
    Append32(body, 1); // constants
    AppendString(body, "Limit");
    Append16(body, VT_BOOL);
    body.push_back(1);
    Append32(body, 1);
    AppendString(body, "Sub");
    for (int i = 0; i < 4; ++i) {
        Append32(body, 0);
    }
    return body;
}

class DebugWorkSpaceTest : public EngineFixture {
protected:
    // 0 a = 1; 1 a = a + a; 2 gosub 5; 3 flag = not flag; 4 end; 5 arr[i] = a (unit "sub"); 6 return.
    void SetUp() override {
        a_ = program_.AddWord(0);
        one_ = program_.AddWord(1);
        flag_ = program_.AddWord(0);
        arr_ = program_.AddWords(4);
        counter_ = program_.AddWord(1);
        slot_ = program_.AddWords(2);
        wide_ = program_.AddWords(2);
        program_.Emit(tic::MOV_I16_DD, {Op::Local(a_), Op::Local(one_)});
        program_.Emit(tic::ADD_I16, {Op::Local(a_), Op::Local(a_), Op::Local(a_)});
        program_.Gosub(5, slot_);
        program_.Emit(tic::NOT_B, {Op::Local(flag_), Op::Local(flag_)});
        program_.Emit(tic::END);
        program_.Emit(tic::CVT_I16_W32, {Op::Local(arr_ + 2), Op::Local(a_)});
        program_.Return(slot_);
        deb_.Point(0, 1, 10, {{SourceFile, 0, "Main.lg"}, {EnterScope, 0, ""}})
            .Point(1, 1, 11, {})
            .Point(2, 1, 12, {})
            .Point(5, 2, 20, {{EnterUnit, 1, ""}, {SourceFile, 0, "Sub.lg"}})
            .Point(6, 2, 21,
                   {{LeaveUnit, 0, ""},
                    {SourceFile, 0, "Main.lg"},
                    {EnterUnit, 9, ""},
                    {LeaveScope, 0, ""},
                    {LeaveScope, 0, ""}})
            .Point(3, 1, 13, {})
            .Section(2, Units(a_, flag_, arr_, counter_));
    }

    std::unique_ptr<interpreter::VLDebugWorkSpace> Make() {
        auto ws = std::make_unique<interpreter::VLDebugWorkSpace>(false, &serverDB_, &internal_, &globals_, &library_,
                                                                  &notify_);
        const std::string base = program_.Save(Path("main"));
        deb_.Write(base + ".deb");
        ws->LoadProgram(base, 4);
        ws->LoadDebugInfo(base);
        ws->LinkProgram();
        return ws;
    }

    // The program run to its end by runs passing points with no breakpoint leaves the data that its instructions
    // executed one by one leave.
    void ExpectAPassingRunLeavesTheDataOfTheInstructionsOneByOne() {
        auto ws = Make();
        ws->RestartAtFirstPosition();
        for (int run = 0; run < 10 && !ws->IsEnded(); ++run) {
            EXPECT_TRUE(ws->ExecuteToNextStop());
        }
        EXPECT_TRUE(ws->IsEnded());
        auto single = Load(program_, "single");
        single->Restart();
        for (int step = 0; step < 1000 && !single->IsEnded(); ++step) {
            single->ExecuteInstruction();
        }
        EXPECT_EQ(std::vector<std::uint8_t>(ws->LocalData(), ws->LocalData() + ws->LocalDataBytes()),
                  std::vector<std::uint8_t>(single->LocalData(), single->LocalData() + single->LocalDataBytes()));
    }

    static std::string Position(const interpreter::VLDebugWorkSpace& ws) {
        std::string file;
        std::uint32_t type = 0, number = 0;
        ws.GetCurrentPosition(file, type, number);
        return file + " " + std::to_string(type) + "," + std::to_string(number);
    }

    TestProgram program_;
    DebFile deb_;
    RecordingNotify notify_;
    std::uint32_t a_ = 0, one_ = 0, flag_ = 0, arr_ = 0, counter_ = 0, slot_ = 0, wide_ = 0;
};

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

// A loop of ten turns of three instructions without a point, then the end (31 instructions). Stepping runs out of a
// limit below 31. A run passing points looks at its limit only where it jumps, counting every instruction up to the
// jump: its last jump comes after nine turns (27 instructions), so it runs out of a limit up to 27 and ends with 28.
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
    } cases[] = {{false, 30, false}, {false, 31, true}, {true, 27, false}, {true, 28, true}};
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
// joined, as one dispatch, as a whole cycle does. For every conversion into Вещ32, both operations and both sums, over
// values at the ends of the type and scales beyond Вещ32's range, with a point on every instruction after the first,
// the first sequence landed on at its operation: the run must leave the data the instructions leave one by one.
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
                const std::uint32_t scales[] = {program_.AddFloat(0.25f), program_.AddFloat(3e38f)};
                program_.Jump(tic::JMP, 2);
                deb_.Point(0, 1, 10, {{SourceFile, 0, "Main.lg"}});
                std::uint32_t ordinal = 1;
                for (const std::int32_t value : values) {
                    const std::uint32_t from = program_.AddDword(static_cast<std::uint32_t>(value));
                    for (const std::uint32_t by : scales) {
                        program_.Emit(conversion, {Op::Local(converted), Op::Local(from)});
                        program_.Emit(operation, {Op::Local(scaled), Op::Local(converted), Op::Local(by)});
                        program_.Emit(tic::CVT_R32_R64, {Op::Local(widened), Op::Local(scaled)});
                        program_.Emit(sum, {Op::Local(program_.AddDouble(0)), Op::Local(other), Op::Local(widened)});
                        for (std::uint32_t point = 1; point < 4; ++point) {
                            deb_.Point(ordinal + point, 1, 11 + ordinal + point, {});
                        }
                        ordinal += 4;
                    }
                }
                program_.Emit(tic::END);

                ExpectAPassingRunLeavesTheDataOfTheInstructionsOneByOne();
            }
        }
    }
}

// A run passing points with no breakpoint executes a Вещ64 product and the addition after it joined, the product
// taken as the addition's second source, its first, or both, with and without a point between them, and a jump onto
// the first addition: the run must leave the data the instructions leave one by one.
TEST_F(DebugWorkSpaceTest, ARunPassingPointsRunsProductsAndTheirSumsAsTheInstructionsOneByOne) {
    for (const bool pointBetween : {false, true}) {
        SCOPED_TRACE(pointBetween ? "a point between" : "no point between");
        program_ = TestProgram();
        deb_ = DebFile();
        const std::uint32_t factor = program_.AddDouble(1.75), product = program_.AddDouble(0);
        const std::uint32_t base = program_.AddDouble(0.5);
        program_.Jump(tic::JMP, 2);
        deb_.Point(0, 1, 10, {{SourceFile, 0, "Main.lg"}});
        std::uint32_t ordinal = 1;
        const Op into = Op::Local(product);
        // The jump lands on the first sum, inside its sequence.
        for (const auto& [first, second] :
             {std::pair{into, into}, std::pair{Op::Local(base), into}, std::pair{into, Op::Local(base)}}) {
            program_.Emit(tic::MUL_R64, {into, Op::Local(base), Op::Local(factor)});
            // Each sum of its own, so that the data shows every one.
            program_.Emit(tic::ADD_R64, {Op::Local(program_.AddDouble(0)), first, second});
            if (pointBetween) {
                deb_.Point(ordinal + 1, 1, 11 + ordinal, {});
            }
            ordinal += 2;
        }
        program_.Emit(tic::END);

        ExpectAPassingRunLeavesTheDataOfTheInstructionsOneByOne();
    }
}

class PassedCallsTest : public DebugWorkSpaceTest {
protected:
    struct Unit {
        std::uint32_t index;
        std::string name;
        std::vector<std::pair<std::uint32_t, std::string>> scopes; // scope index, counter name
    };
    struct Case {
        std::string name;
        std::function<void()> build;
    };

    void SetUp() override {
        program_ = TestProgram();
        deb_ = DebFile();
        value_ = program_.AddWord(0);
        one_ = program_.AddWord(1);
        zero_ = program_.AddWord(0);
        turns_ = program_.AddWord(3);
        flag_ = program_.AddWord(0);
        counters_.clear();
        for (const char* counter : {"i", "j", "k"}) {
            counters_[counter] = program_.AddWord(static_cast<std::int16_t>(100 + counters_.size()));
        }
        for (auto& slot : slots_) {
            slot = program_.AddWords(2);
        }
        shown_.clear();
    }

    void Move() { program_.Emit(tic::MOV_I16_DD, {Op::Local(value_), Op::Local(one_)}); }
    void Divide(std::uint32_t by) { program_.Emit(tic::DIV_I16, {Op::Local(value_), Op::Local(one_), Op::Local(by)}); }
    void Units(const std::vector<Unit>& units) {
        std::vector<std::uint8_t> body;
        Append32(body, static_cast<std::uint32_t>(units.size()));
        for (const Unit& unit : units) {
            Append32(body, unit.index);
            AppendString(body, unit.name);
            Append32(body, static_cast<std::uint32_t>(unit.scopes.size()));
            for (const auto& [index, counter] : unit.scopes) {
                Append32(body, index);
                Append32(body, counters_.at(counter));
                Append32(body, 1);
                AppendString(body, counter);
                Append32(body, counters_.at(counter));
            }
            for (int i = 0; i < 3; ++i) {
                Append32(body, 0);
            }
        }
        deb_.Section(2, body);
    }

    std::string State(interpreter::VLDebugWorkSpace& ws) {
        std::string state = Position(ws) + " depth " + std::to_string(ws.UnitDepth()) + " in " +
                            (ws.CurrentUnit() != nullptr ? ws.CurrentUnit()->name : "none") + " scopes " +
                            std::to_string(ws.ScopeDepth());
        for (const auto& [name, offset] : counters_) {
            com::Variant counter;
            if (ws.GetVariableValue(name, counter.Out()) == 1) {
                state += " " + name;
            }
        }
        for (const std::uint32_t word : shown_) {
            state += " " + std::to_string(Read<std::int16_t>(ws, word));
        }
        return state;
    }
    // The notices since the last call, as the debugger keeps them.
    std::string Told() {
        std::string file = "-", position = "-";
        int calls = 0;
        bool reset = false;
        for (const std::string& event : notify_.Take()) {
            if (event.starts_with("file ")) {
                file = event.substr(5);
            } else if (event.starts_with("pos ")) {
                position = event.substr(4);
            } else if (event == "enter") {
                ++calls;
            } else if (event == "leave") {
                --calls;
            } else if (event == "reset") {
                reset = true;
            }
        }
        return " told file " + file + " calls " + std::to_string(calls) + " pos " + position + (reset ? " reset" : "");
    }

    // Each stop after a fault (with the position the fault is told at) and the end of the cycle.
    std::vector<std::string> Stepped() {
        auto ws = Make();
        ws->RestartAtFirstPosition();
        notify_.Take();
        std::vector<std::string> stops;
        std::string told;
        while (!ws->IsEnded()) {
            const std::string before = Position(*ws);
            EXPECT_TRUE(ws->ExecuteToNextDebugPoint());
            if (ws->Faults().Take().has_value()) {
                stops.push_back("fault at " + before + ", " + State(*ws) + Told());
            } else if (ws->IsEnded()) {
                stops.push_back("end " + State(*ws) + Told());
            }
        }
        return stops;
    }
    std::vector<std::string> Passed() { return Passed(Make()); }
    std::vector<std::string> Passed(std::unique_ptr<interpreter::VLDebugWorkSpace> ws) {
        ws->RestartAtFirstPosition();
        notify_.Take();
        std::vector<std::string> stops;
        while (!ws->IsEnded()) {
            std::string file;
            std::uint32_t type = 0, number = 0;
            ws->GetCurrentPosition(file, type, number);
            EXPECT_TRUE(ws->ExecuteToNextStop());
            if (ws->Faults().Take().has_value()) {
                ws->GetPassedPosition(file, type, number);
                stops.push_back("fault at " + file + " " + std::to_string(type) + "," + std::to_string(number) + ", " +
                                State(*ws) + Told());
            } else {
                EXPECT_TRUE(ws->IsEnded()) << State(*ws);
                stops.push_back("end " + State(*ws) + Told());
            }
        }
        return stops;
    }

    std::uint32_t value_ = 0, one_ = 0, zero_ = 0, turns_ = 0;
    std::map<std::string, std::uint32_t> counters_;
    // Data words whose values the state shows.
    std::vector<std::uint32_t> shown_;
    std::array<std::uint32_t, 3> slots_{};
};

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
        Move();
        Move();
        p.Gosub(12, slots_[0]);
        Move();
        p.Gosub(12, slots_[0]);
        Move();
        p.Emit(tic::SUB_I16, {Op::Local(turns_), Op::Local(turns_), Op::Local(one_)});
        p.Emit(tic::LT_I16, {Op::Local(flag_), Op::Local(turns_), Op::Local(zero_)});
        p.Jump(tic::JMPT_D, 10, {Op::Local(flag_)});
        p.Jump(tic::JMP, 1);
        Divide(zero_);
        p.Emit(tic::END);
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
        const std::vector<std::string> stepped = Stepped();
        EXPECT_GE(stepped.size(), 2U) << ::testing::PrintToString(stepped);
        EXPECT_EQ(Passed(), stepped);
    }
}

// A run with no breakpoint executes the joined sequences and looks for a fault only after the instructions that can
// meet one, and at its limit only where it jumps. Here a loop's body holds one instruction or joined sequence of each
// kind that can meet a fault (a division, moves from, to and between indexed elements, a counter's load joined with
// its widening and addition or with the element it chooses, a conditional jump on an indexed element, a fault right
// before a jump), faulting in some of its four turns, with a point on every instruction or on some. At every stop
// after a fault and at the end the passing run must leave what stepping leaves, the values of the data included.
class SettledFaultsTest : public PassedCallsTest {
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
        shown_ = {value_, elements_, elements_ + 1, elements_ + 2, widened_, sum_, picked_, flag_};
        for (std::uint32_t word = 0; word < 4; ++word) {
            shown_.push_back(converted_ + word);
            shown_.push_back(scaled_ + word);
        }
    }

    Op Choice() const { return Op::LocalArray(choices_, Op::Local(turns_)); }
    Op Element() const { return Op::LocalArray(elements_, Op::Local(value_)); }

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
};

TEST_F(SettledFaultsTest, ARunPassingPointsHandsOverAtEveryFaultWhereSteppingStops) {
    TestProgram& p = program_;
    const auto divide = [&] { p.Emit(tic::DIV_I16, {Op::Local(value_), Op::Local(one_), Op::Local(turns_)}); };
    const auto load = [&] { p.Emit(tic::MOV_I16_DO, {Op::Local(value_), Choice()}); };
    const auto widen = [&] { p.Emit(tic::CVT_I16_I32, {Op::Local(widened_), Op::Local(value_)}); };
    const auto add = [&] { p.Emit(tic::ADD_I32, {Op::Local(sum_), Op::Local(sum_), Op::Local(widened_)}); };
    const auto widenTurns = [&] { p.Emit(tic::CVT_I16_I32, {Op::Local(widened_), Op::Local(turns_)}); };
    const auto subtract = [&] { p.Emit(tic::SUB_I32, {Op::Local(sum_), Op::Local(sum_), Op::Local(widened_)}); };
    const auto element = [&] { p.Emit(tic::MOV_I16_DO, {Op::Local(picked_), Element()}); };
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
        {"a conditional jump on an element", {{plain, true}, {jumpOnChoice, true}, {plain, true}, {plain, true}}},
        {"a conversion into a real and the operation reading it", {{convert, true}, {scale, true}, {divide, true}}},
        {"a conversion into a real and the operation reading it with no point inside",
         {{plain, true}, {convert, false}, {scale, false}, {divide, true}}},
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
        const std::vector<std::string> stepped = Stepped();
        EXPECT_GE(stepped.size(), 2U) << ::testing::PrintToString(stepped);
        EXPECT_EQ(Passed(), stepped);
    }
}

// Rounds of stretches that a run with no breakpoint goes round marked in the code: a loop whose conditional jump back
// ends its only stretch and falls through at the end, a loop of two stretches whose conditional jump leaves it, each
// faulting in its last turn or after it. The passing run must leave what stepping leaves.
TEST_F(PassedCallsTest, ARunPassingPointsGoesRoundLoopsWhereSteppingGoes) {
    TestProgram& p = program_;
    // Turns while `turns`, counted down first, stays above 0: the division faults in the last turn when `inside`.
    const auto countDown = [&](bool inside) {
        p.Emit(tic::SUB_I16, {Op::Local(turns_), Op::Local(turns_), Op::Local(one_)});
        inside ? Divide(turns_) : Move();
        p.Emit(tic::LT_I16, {Op::Local(flag_), Op::Local(zero_), Op::Local(turns_)});
    };
    const auto oneStretch = [&](bool inside) {
        Move();
        Move();
        countDown(inside);
        p.Jump(tic::JMPT_D, 1, {Op::Local(flag_)});
        Move();
        Divide(zero_);
        p.Emit(tic::END);
        deb_.Point(0, 1, 10, {{SourceFile, 0, "Main.lg"}})
            .Point(1, 1, 11, {{EnterScope, 0, ""}})
            .Point(2, 1, 12, {})
            .Point(3, 1, 13, {})
            .Point(5, 1, 14, {{LeaveScope, 0, ""}})
            .Point(7, 1, 15, {})
            .Point(8, 1, 16, {});
        Units({{0, "Main", {{0, "i"}}}});
    };
    // The loop's head lies after its tail: the tail's jump takes the run to the head, whose conditional jump back to
    // the tail turns the loop; the head names another file, and its division comes before its points.
    const auto twoStretches = [&](bool inside) {
        Move();
        p.Jump(tic::JMP, 4);
        Move();
        p.Jump(tic::JMP, 4);
        countDown(inside);
        Move();
        p.Jump(tic::JMPT_D, 2, {Op::Local(flag_)});
        Move();
        Divide(zero_);
        Move();
        p.Emit(tic::END);
        deb_.Point(0, 1, 10, {{SourceFile, 0, "Main.lg"}})
            .Point(2, 1, 11, {{LeaveScope, 0, ""}})
            .Point(3, 1, 12, {{SourceFile, 0, "Main.lg"}})
            .Point(6, 1, 13, {{EnterScope, 0, ""}})
            .Point(7, 1, 14, {{SourceFile, 0, "Head.lg"}})
            .Point(9, 1, 16, {})
            .Point(10, 1, 17, {})
            .Point(11, 1, 18, {});
        Units({{0, "Main", {{0, "i"}}}});
    };
    const std::vector<Case> cases = {
        {"one stretch, a fault after the loop", [&] { oneStretch(false); }},
        {"one stretch, a fault in its last turn", [&] { oneStretch(true); }},
        {"two stretches, a fault after the loop", [&] { twoStretches(false); }},
        {"two stretches, a fault in its last turn", [&] { twoStretches(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.build();
        const std::vector<std::string> stepped = Stepped();
        EXPECT_GE(stepped.size(), 2U) << ::testing::PrintToString(stepped);
        EXPECT_EQ(Passed(), stepped);
    }
}

// A loop of seven turns whose body calls F, which calls G and enters a scope of its own after G returns: the unit stack
// and the scopes change within the turn and come back at its end, so the run goes round the turn's stretches from its
// third turn. In the last turn a division by `turns` meets a fault in G, in F after its scope entry, in the caller
// after F returns, or in the caller's body after it entered its scope, before the call, or the loop ends without one. A
// stretch cut short by a fault is one the round does not expect: the scope entry in it counts only in its own unit,
// and each unit's scope has an index the others lack. The passing run must leave what stepping leaves.
TEST_F(PassedCallsTest, ARunPassingPointsGoesRoundCallsWithinCallsWhereSteppingGoes) {
    enum class Fault { InG, InF, AfterReturn, BeforeCall, None };
    TestProgram& p = program_;
    const auto build = [&](Fault fault) {
        const auto moveOrDivide = [&](Fault here) { fault == here ? Divide(turns_) : Move(); };
        program_.Data()[turns_] = 6;
        Move();
        moveOrDivide(Fault::BeforeCall);
        p.Gosub(11, slots_[0]);
        moveOrDivide(Fault::AfterReturn);
        p.Emit(tic::SUB_I16, {Op::Local(turns_), Op::Local(turns_), Op::Local(one_)});
        p.Emit(tic::LT_I16, {Op::Local(flag_), Op::Local(turns_), Op::Local(zero_)});
        p.Jump(tic::JMPT_D, 8, {Op::Local(flag_)});
        p.Jump(tic::JMP, 1);
        Divide(zero_);
        Move();
        p.Emit(tic::END);
        Move();
        p.Gosub(17, slots_[1]);
        Move();
        moveOrDivide(Fault::InF);
        Move();
        p.Return(slots_[0]);
        moveOrDivide(Fault::InG);
        p.Return(slots_[1]);
        deb_.Point(0, 1, 10, {{SourceFile, 0, "Main.lg"}})
            .Point(1, 1, 11, {{EnterScope, 0, ""}})
            .Point(2, 1, 12, {})
            .Point(3, 1, 13, {{SourceFile, 0, "Main.lg"}})
            .Point(4, 1, 14, {{LeaveScope, 0, ""}})
            .Point(8, 1, 15, {})
            .Point(11, 2, 20, {{SourceFile, 0, "F.lg"}, {EnterUnit, 1, ""}})
            .Point(12, 2, 21, {})
            .Point(13, 2, 22, {{EnterScope, 1, ""}})
            .Point(15, 2, 23, {{LeaveScope, 0, ""}})
            .Point(16, 2, 24, {{LeaveUnit, 0, ""}})
            .Point(17, 3, 30, {{SourceFile, 0, "G.lg"}, {EnterUnit, 2, ""}})
            .Point(18, 3, 31, {{LeaveUnit, 0, ""}, {SourceFile, 0, "F.lg"}});
        Units({{0, "Main", {{0, "i"}}}, {1, "F", {{1, "k"}}}, {2, "G", {{2, "j"}}}});
        shown_ = {turns_, value_};
    };
    const std::vector<std::pair<std::string, Fault>> cases = {
        {"a fault in the inner function", Fault::InG},
        {"a fault in the outer function inside its scope", Fault::InF},
        {"a fault after the outer function returns", Fault::AfterReturn},
        {"a fault in the loop's body before the call, inside its scope", Fault::BeforeCall},
        {"a fault after the loop", Fault::None},
    };
    for (const auto& [name, fault] : cases) {
        SCOPED_TRACE(name);
        SetUp();
        build(fault);
        const std::vector<std::string> stepped = Stepped();
        EXPECT_GE(stepped.size(), fault == Fault::None ? 1U : 2U) << ::testing::PrintToString(stepped);
        EXPECT_EQ(Passed(), stepped);
    }
}

// A loop of seven turns that calls F (in F.lg) from two places in its body: the turn's stretches hold F's twice, so the
// run first goes round F's call and the stretch after it, leaves that round at the turn's end and then goes round the
// whole turn, where F's two stretches are told apart by where F returns. F divides by `turns`, so both calls of the
// last turn meet a fault, or, when it moves instead, the loop ends without one. Between the calls the caller enters
// its scope j or not: when it does, F's two stretches begin in different states, and a run taking one for the other
// when it leaves the round at the fault would show the wrong scopes.
TEST_F(PassedCallsTest, ARunPassingPointsGoesRoundATurnCallingAFunctionTwiceWhereSteppingGoes) {
    TestProgram& p = program_;
    for (const bool scopeBetween : {false, true}) {
        for (const bool faulting : {true, false}) {
            SCOPED_TRACE(std::string(faulting ? "faults in the last turn" : "no fault in the loop") +
                         (scopeBetween ? ", a scope entered between the calls" : ""));
            SetUp();
            program_.Data()[turns_] = 6;
            Move();
            Move();
            p.Gosub(12, slots_[0]);
            Move();
            p.Gosub(12, slots_[0]);
            Move();
            p.Emit(tic::SUB_I16, {Op::Local(turns_), Op::Local(turns_), Op::Local(one_)});
            p.Emit(tic::LT_I16, {Op::Local(flag_), Op::Local(turns_), Op::Local(zero_)});
            p.Jump(tic::JMPT_D, 10, {Op::Local(flag_)});
            p.Jump(tic::JMP, 1);
            Divide(zero_);
            p.Emit(tic::END);
            Move();
            faulting ? Divide(turns_) : Move();
            Move();
            p.Return(slots_[0]);
            deb_.Point(0, 1, 10, {{SourceFile, 0, "Main.lg"}})
                .Point(1, 1, 11, {{EnterScope, 0, ""}})
                .Point(2, 1, 12, {});
            if (scopeBetween) {
                deb_.Point(3, 1, 13, {{SourceFile, 0, "Main.lg"}, {EnterScope, 2, ""}})
                    .Point(5, 1, 14, {{SourceFile, 0, "Main.lg"}, {LeaveScope, 0, ""}});
            } else {
                deb_.Point(3, 1, 13, {{SourceFile, 0, "Main.lg"}}).Point(5, 1, 14, {{SourceFile, 0, "Main.lg"}});
            }
            deb_.Point(6, 1, 15, {{LeaveScope, 0, ""}})
                .Point(10, 1, 16, {})
                .Point(12, 2, 20, {{SourceFile, 0, "F.lg"}, {EnterUnit, 1, ""}})
                .Point(13, 2, 21, {{EnterScope, 1, ""}})
                .Point(14, 2, 22, {{LeaveScope, 0, ""}})
                .Point(15, 2, 23, {{LeaveUnit, 0, ""}});
            Units({{0, "Main", {{0, "i"}, {2, "j"}}}, {1, "F", {{1, "k"}}}});
            shown_ = {turns_, value_};
            const std::vector<std::string> stepped = Stepped();
            EXPECT_GE(stepped.size(), faulting ? 3U : 1U) << ::testing::PrintToString(stepped);
            EXPECT_EQ(Passed(), stepped);
        }
    }
}

// A loop of seven turns whose body calls F: F's stretches enter and leave units, so the run goes round the turn with
// the marks of the unit where the round began. From the fifth turn on F takes a branch whose stretch enters F's scope
// k, which the caller's unit lacks: under the caller's marks the stretch has no events, under F's it has one. The
// branch ends the round, and the run must read the stretch with F's marks; in the last turn F divides by zero inside
// that scope, or moves instead.
TEST_F(PassedCallsTest, ARunPassingPointsReadsABranchLeavingARoundThroughCallsWithTheMarksOfItsUnit) {
    TestProgram& p = program_;
    for (const bool faulting : {true, false}) {
        SCOPED_TRACE(faulting ? "faults in the branch's scope" : "no fault in the loop");
        SetUp();
        const std::uint32_t three = p.AddWord(3);
        program_.Data()[turns_] = 6;
        Move();
        Move();
        p.Gosub(11, slots_[0]);
        Move();
        p.Emit(tic::SUB_I16, {Op::Local(turns_), Op::Local(turns_), Op::Local(one_)});
        p.Emit(tic::LT_I16, {Op::Local(flag_), Op::Local(turns_), Op::Local(zero_)});
        p.Jump(tic::JMPT_D, 8, {Op::Local(flag_)});
        p.Jump(tic::JMP, 1);
        Divide(zero_);
        Move();
        p.Emit(tic::END);
        Move();
        p.Jump(tic::JMP, 13);
        p.Emit(tic::LT_I16, {Op::Local(flag_), Op::Local(turns_), Op::Local(three)});
        p.Jump(tic::JMPT_D, 17, {Op::Local(flag_)});
        Move();
        p.Jump(tic::JMP, 20);
        Move();
        faulting ? Divide(turns_) : Move();
        p.Jump(tic::JMP, 20);
        Move();
        p.Return(slots_[0]);
        deb_.Point(0, 1, 10, {{SourceFile, 0, "Main.lg"}})
            .Point(1, 1, 11, {{EnterScope, 0, ""}})
            .Point(2, 1, 12, {})
            .Point(3, 1, 13, {{SourceFile, 0, "Main.lg"}})
            .Point(4, 1, 14, {{LeaveScope, 0, ""}})
            .Point(8, 1, 15, {})
            .Point(11, 2, 20, {{SourceFile, 0, "F.lg"}, {EnterUnit, 1, ""}})
            .Point(15, 2, 21, {{EnterScope, 1, ""}})
            .Point(17, 2, 22, {{EnterScope, 1, ""}})
            .Point(18, 2, 23, {})
            .Point(20, 2, 24, {{LeaveScope, 0, ""}, {LeaveUnit, 0, ""}});
        Units({{0, "Main", {{0, "i"}}}, {1, "F", {{1, "k"}}}});
        shown_ = {turns_, value_};
        const std::vector<std::string> stepped = Stepped();
        EXPECT_GE(stepped.size(), faulting ? 2U : 1U) << ::testing::PrintToString(stepped);
        EXPECT_EQ(Passed(), stepped);
    }
}

// A library function that throws in its fifth call, as a faulty library may.
int throwingCalls = 0;
extern "C" std::int32_t ThrowInFifthCall() {
    if (++throwingCalls == 5) {
        throw std::runtime_error("the library failed");
    }
    return 1;
}

// A run that an exception went through while it went round a loop leaves nothing of its own in the code. The loop
// turns five times, faulting in its second turn before it passes the point naming its file, and calls the throwing
// function in each turn; the runs passing points before the exception went round it from its third turn. Run again
// from the start (the program sets its data afresh), the loop passes what stepping passes.
TEST_F(PassedCallsTest, ARunThatAnExceptionWentThroughLeavesTheCodeAsItWas) {
    TestProgram& p = program_;
    library_.functions["ThrowInFifthCall"] = reinterpret_cast<void*>(&ThrowInFifthCall);
    const std::uint32_t five = p.AddWord(5), three = p.AddWord(3), less = p.AddWord(0);
    p.Emit(tic::MOV_I16_DD, {Op::Local(turns_), Op::Local(five)});
    p.Emit(tic::SUB_I16, {Op::Local(turns_), Op::Local(turns_), Op::Local(one_)});
    p.Emit(tic::SUB_I16, {Op::Local(less), Op::Local(turns_), Op::Local(three)});
    Divide(less);
    p.CallNamed("ThrowInFifthCall", 0, {{}, {}});
    Move();
    p.Emit(tic::LT_I16, {Op::Local(flag_), Op::Local(zero_), Op::Local(turns_)});
    p.Jump(tic::JMPT_D, 1, {Op::Local(flag_)});
    Move();
    p.Emit(tic::END);
    deb_.Point(0, 1, 10, {{SourceFile, 0, "Main.lg"}})
        .Point(1, 1, 11, {{EnterScope, 0, ""}})
        .Point(4, 1, 12, {})
        .Point(5, 1, 13, {{SourceFile, 0, "Loop.lg"}})
        .Point(6, 1, 14, {{LeaveScope, 0, ""}})
        .Point(8, 1, 15, {});
    Units({{0, "Main", {{0, "i"}}}});
    shown_ = {turns_};
    throwingCalls = -100;
    const std::vector<std::string> stepped = Stepped();
    auto ws = Make();
    ws->RestartAtFirstPosition();
    throwingCalls = 0;
    EXPECT_THROW(
        {
            while (!ws->IsEnded()) {
                ws->ExecuteToNextStop();
                ws->Faults().Take();
            }
        },
        std::runtime_error);
    EXPECT_EQ(Passed(std::move(ws)), stepped);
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
