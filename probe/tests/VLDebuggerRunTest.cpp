// Running translated workstation programs through the debugger's interfaces: cycles over several programs,
// the step procedures, breakpoints at the positions the programs report, the run modes on the timer, and the
// exchange with the SCADA server.

#include "common/DbVarKind.h"
#include "common/DllLoad.h"
#include "common/InstructionSet.h"
#include "common/VLServerTable.h"
#include "interfaces/VLDebuggerCycleEndSink.h"
#include "interfaces/VarAttrInfo.h"
#include "platform/dde/ServerCodes.h"
#include "probe/interpreter/tests/TestProgram.h"
#include "probe/tests/DebuggerFixture.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace probetest {
namespace {

using interpretertest::Op;
using interpretertest::TestProgram;

// A text shorter than the prefix compares unequal, so no length check is needed before the call.
bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// A source position as the events give it: the file event and the position event that follows it.
struct Position {
    std::string file;
    // The two numbers stay as text, such as "1 2", so positions compare directly and an expected
    // event is rebuilt by putting "pos " in front. Numbers parses them where a call needs them as
    // integers.
    std::string pos;
    bool operator==(const Position&) const = default;
};

// The last position pair among the events.
Position LastPosition(const std::vector<std::string>& events) {
    // Stays empty when the events hold no pair. Comparing a result with an earlier non-empty
    // position therefore also proves that the position was reported again.
    Position position;
    // The bound is written as i + 1 < size() because size() - 1 would wrap round to a huge value
    // on an empty list.
    for (std::size_t i = 0; i + 1 < events.size(); ++i) {
        if (StartsWith(events[i], "file ") && StartsWith(events[i + 1], "pos ")) {
            // The offsets are the lengths of "file " and "pos ": "file Освещение.lg" gives
            // "Освещение.lg" and "pos 1 2" gives "1 2". A later pair overwrites an earlier one,
            // which makes the result the last.
            position = {events[i].substr(5), events[i + 1].substr(4)};
        }
    }
    return position;
}

// Splits "1 2" into {1, 2}, the form the breakpoint calls take. The zeros set beforehand are what
// an empty position returns.
std::pair<ULONG, ULONG> Numbers(const Position& position) {
    ULONG type = 0;
    ULONG number = 0;
    std::sscanf(position.pos.c_str(), "%u %u", &type, &number);
    return {type, number};
}

// Adds stepping to the debugger fixture. The tests share its debugger, variables, breakpoints,
// server peer and recording sink, and they count on sink->Take() emptying the record: each Take
// gives just the events since the previous one, so a forgotten Take leaves old events in the next
// comparison.
class StationRunTest : public DebuggerTest {
protected:
    // Steps in the mode until a cycle ends; the position after each step.
    std::vector<Position> StepThroughCycle(RunStepMode mode) {
        std::vector<Position> positions;
        // The bound of 200 keeps a program whose cycle never ends from hanging the test. The
        // checks inside are EXPECT because the ASSERT macros need a function that returns void.
        for (int steps = 0; steps < 200; ++steps) {
            EXPECT_EQ(debugger->RunStep(mode), S_OK) << TakeError();
            const std::vector<std::string> events = sink->Take();
            positions.push_back(LastPosition(events));
            // The whole batch is searched because "end" comes before the position pair, not last.
            // The position stored for that step is thus already the first one of the next cycle.
            if (std::find(events.begin(), events.end(), "end") != events.end()) {
                break;
            }
        }
        return positions;
    }
};

// One RunCycle call carries one program through, up to the first position of the program after it.
// With two programs a station cycle therefore takes two calls, and only the second reports "end".
TEST_F(StationRunTest, CyclesRunTheProgramsInTurnAndTheLastEndsTheCycle) {
    StartStation({"Насосная", "Освещение"});
    const std::vector<std::string> restart = sink->Take();
    // Starting the station reports the first position of the first program and executes nothing
    // yet. The pair is kept to compare with the start of the next cycle.
    ASSERT_EQ(restart.size(), 2u);
    EXPECT_EQ(restart[0], "file Насосная.lg");
    EXPECT_TRUE(StartsWith(restart[1], "pos "));

    ASSERT_EQ(debugger->RunCycle(), S_OK) << TakeError();
    std::vector<std::string> events = sink->Take();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], "file Освещение.lg") << "the second program is current";
    // The first program has run: the level from ВА1 is below the lower mark, so the pump went on.
    EXPECT_EQ(Value("Уровень").Get().fltVal, 1.0f);
    // A logical arrives as VT_BOOL holding 1, not the -1 of VARIANT_TRUE, so a comparison with
    // VARIANT_TRUE would fail here.
    EXPECT_EQ(Value("НасосВключен").Get().vt, VT_BOOL);
    EXPECT_EQ(Value("НасосВключен").Get().boolVal, 1);
    EXPECT_EQ(Value("ЧислоПусков").Get().lVal, 1);

    ASSERT_EQ(debugger->RunCycle(), S_OK) << TakeError();
    events = sink->Take();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0], "end") << "the end of the cycle comes before the position pair";
    EXPECT_EQ(events[1], "file Насосная.lg");
    // The new cycle begins at the same position that the start of the station reported.
    EXPECT_EQ(events[2], restart[1]);

    // The programs keep the database they were loaded with.
    EXPECT_EQ(database->OpenServerDB(B("VelmorProbe").Get(), B("ZOZ").Get()), E_FAIL);
    EXPECT_EQ(TakeError(), "Неизвестная ошибка в отладчике.");
    EXPECT_EQ(debugger->RunCycle(), S_OK);
}

// Reads a variable of the program when the cycle ends.
class EndOfCycleReader final : public VLDebuggerCycleEndSink {
public:
    // The reader keeps a reference to the variables interface and does not own it, so the
    // interface must outlive the reader's use as a sink.
    EndOfCycleReader(IVLVariables& variables, std::string name) : variables_(variables), name_(std::move(name)) {}

    // The value is read inside the callback, while the debugger is still at the end of the cycle.
    // Each call appends one entry, so the size of values also tells how many cycles ended.
    HRESULT EndOfCycle() override {
        com::Variant value;
        variables_.GetVariableValue(com::Bstr::FromUtf8(name_).Get(), value.Out());
        values.push_back(value);
        return S_OK;
    }

    std::vector<com::Variant> values;

private:
    IVLVariables& variables_;
    std::string name_;
};

TEST_F(StationRunTest, TheEndOfACycleShowsWhatTheCycleComputedBeforeTheNextStartResetsIt) {
    StartStation({"Накопление"});
    // The reader is advised after the start, so it sees only the cycles run below. With a single
    // program each RunCycle ends one cycle and gives one entry.
    const auto reader = com::MakeObject<EndOfCycleReader>(*variables, "Сумма");
    DWORD readerCookie = 0;
    ASSERT_EQ(point->Advise(static_cast<IVLDebuggerCallback*>(reader.Get()), &readerCookie), S_OK);
    const float levels[] = {8.0f, 4.0f, 2.0f};
    // Array indexes of the debugger count from 1, while the C++ array counts from 0, hence
    // levels[i - 1].
    for (ULONG i = 1; i <= std::size(levels); ++i) {
        ASSERT_EQ(variables->SetArrayValue(B("Уровни").Get(), i, com::Variant(FLOAT{levels[i - 1]}).Get()), S_OK);
    }
    ASSERT_EQ(debugger->RunCycle(), S_OK) << TakeError();
    ASSERT_EQ(debugger->RunCycle(), S_OK) << TakeError();
    point->Unadvise(readerCookie);
    // Each cycle halves Уровни and sums them into Сумма, which starts every cycle at its initial 0.0.
    ASSERT_EQ(reader->values.size(), 2u);
    // The first cycle turns 8 4 2 into 4 2 1, which sum to 7. The second turns those into 2 1 0.5,
    // which sum to 3.5.
    EXPECT_EQ(reader->values[0].Get().vt, VT_R4);
    EXPECT_EQ(reader->values[0].Get().fltVal, 7.0f);
    EXPECT_EQ(reader->values[1].Get().fltVal, 3.5f);
    // The next cycle has given Сумма its initial value on the way to its first position; until it executes on,
    // the reads give what the cycle that ended left.
    EXPECT_EQ(Value("Сумма").Get().fltVal, 3.5f);
    com::Variant level;
    ASSERT_EQ(variables->GetArrayValue(B("Уровни").Get(), 1, level.Out()), S_OK);
    // The first element is 8 halved twice. Unlike Сумма, the array keeps its content from one
    // cycle to the next.
    EXPECT_EQ(level.Get().fltVal, 2.0f);

    // A value written now is read back at once and is what the next cycle works with: 16 1 0.5 -> 8 0.5 0.25.
    ASSERT_EQ(variables->SetArrayValue(B("Уровни").Get(), 1, com::Variant(FLOAT{16.0f}).Get()), S_OK);
    ASSERT_EQ(variables->GetArrayValue(B("Уровни").Get(), 1, level.Out()), S_OK);
    EXPECT_EQ(level.Get().fltVal, 16.0f);
    ASSERT_EQ(variables->SetVariableValue(B("Сумма").Get(), com::Variant(FLOAT{9.0f}).Get()), S_OK);
    EXPECT_EQ(Value("Сумма").Get().fltVal, 9.0f);
    ASSERT_EQ(debugger->RunCycle(), S_OK) << TakeError();
    // 8 + 0.5 + 0.25 gives 8.75. The 9.0 written to Сумма does not enter the sum, because the
    // cycle starts it at 0.0; carried in, it would have made 17.75.
    EXPECT_EQ(Value("Сумма").Get().fltVal, 8.75f);

    // A step goes on inside the new cycle: the reads give the value there, the initial one.
    ASSERT_EQ(debugger->RunStep(RUN_STEP), S_OK) << TakeError();
    EXPECT_EQ(Value("Сумма").Get().fltVal, 0.0f);
}

TEST_F(StationRunTest, EverySinkReceivesEveryEventInAdvisingOrderUntilUnadvised) {
    const auto second = com::MakeObject<RecordingSink>();
    DWORD secondCookie = 0;
    // The second sink is advised before the station starts, so that it too records the library
    // notice and the restart events.
    ASSERT_EQ(point->Advise(static_cast<IVLDebuggerCallback*>(second.Get()), &secondCookie), S_OK);
    StartStation({"Насосная"});
    std::vector<std::string> events = sink->Take();
    events.insert(events.begin(), LibraryNotice); // taken from the first sink at Init
    EXPECT_EQ(second->Take(), events);
    ASSERT_EQ(point->Unadvise(cookie), S_OK);
    // The advise that this cookie named is gone, so the fixture's copy is cleared along with it.
    cookie = 0;
    ASSERT_EQ(debugger->RunCycle(), S_OK);
    EXPECT_TRUE(sink->Take().empty());
    events = second->Take();
    ASSERT_FALSE(events.empty());
    // The station has one program, so a single RunCycle ends the cycle and "end" leads the batch.
    // The second sink still gets it after the first has left.
    EXPECT_EQ(events.front(), "end");
    point->Unadvise(secondCookie);
}

TEST_F(StationRunTest, StepOverSkipsTheProceduresThatStepIntoEnters) {
    StartStation({"Насосная"});
    sink->Take();
    const std::vector<Position> into = StepThroughCycle(RUN_STEP_IN);
    // Restart brings the program back to its first position, so both passes cover a cycle from the
    // same point. The Take after it drops the restart's own position pair.
    ASSERT_EQ(debugger->Restart(), S_OK);
    sink->Take();
    const std::vector<Position> over = StepThroughCycle(RUN_STEP);
    const auto inProcedures = [](const Position& position) { return position.file == "Процедуры.lg"; };
    const auto inFunctions = [](const Position& position) { return position.file == "Функции.lg"; };
    EXPECT_TRUE(std::any_of(into.begin(), into.end(), inProcedures));
    EXPECT_TRUE(std::any_of(into.begin(), into.end(), inFunctions));
    EXPECT_TRUE(std::none_of(over.begin(), over.end(), inProcedures));
    EXPECT_TRUE(std::none_of(over.begin(), over.end(), inFunctions));
    // Stepping into makes extra stops inside the procedures and functions, so the pass that steps
    // over must have strictly fewer.
    EXPECT_LT(over.size(), into.size());
}

TEST_F(StationRunTest, StepOutLeavesTheProcedureAndAtTheTopLevelStepsOver) {
    StartStation({"Насосная"});
    sink->Take();
    ASSERT_EQ(debugger->RunStep(RUN_STEP_OUT), S_OK);
    const Position first = LastPosition(sink->Take());
    EXPECT_EQ(first.file, "Насосная.lg") << "at depth 0 a step out is a step over";

    Position position = first;
    // Steps in until a position lies in the procedures' file. The loop is bounded at 100 steps,
    // and the assertion after it tells a procedure reached from a bound run out.
    for (int steps = 0; steps < 100 && position.file != "Процедуры.lg"; ++steps) {
        ASSERT_EQ(debugger->RunStep(RUN_STEP_IN), S_OK);
        position = LastPosition(sink->Take());
    }
    ASSERT_EQ(position.file, "Процедуры.lg");
    ASSERT_EQ(debugger->RunStep(RUN_STEP_OUT), S_OK);
    EXPECT_EQ(LastPosition(sink->Take()).file, "Насосная.lg");
}

TEST_F(StationRunTest, LoadAfterRestartWaitsForTheNextRestartWhichLinksEveryProgram) {
    StartStation({"Насосная"});
    ASSERT_EQ(debugger->RunCycle(), S_OK);
    // Loading makes the whole station unready, including the program that was already running:
    // RunCycle is refused until Restart has prepared all the programs.
    ASSERT_EQ(debugger->Load(B(ProbeHome::Instance().Station("Освещение")).Get()), S_OK) << TakeError();
    EXPECT_EQ(debugger->RunCycle(), E_FAIL) << "the new program is not linked yet";
    EXPECT_EQ(TakeError(), "Программы не подготовлены к выполнению.");
    ASSERT_EQ(debugger->Restart(), S_OK) << TakeError();
    sink->Take();
    ASSERT_EQ(debugger->RunCycle(), S_OK) << TakeError();
    // After the restart the first program runs first again, so the first call stops at the newly
    // loaded program and the second call ends the cycle.
    EXPECT_EQ(LastPosition(sink->Take()).file, "Освещение.lg");
    ASSERT_EQ(debugger->RunCycle(), S_OK) << TakeError();
    EXPECT_EQ(sink->Take().front(), "end");
}

TEST_F(StationRunTest, StepModeOutsideTheEnumerationOnlyReportsThePosition) {
    StartStation({"Насосная"});
    const Position before = LastPosition(sink->Take());
    EXPECT_EQ(debugger->RunStep(static_cast<RunStepMode>(7)), S_OK);
    // The equality holds two facts: a position pair was reported, since without one the result
    // would be empty, and the program did not move.
    EXPECT_EQ(LastPosition(sink->Take()), before);
}

TEST_F(StationRunTest, BreakpointsAtReportedPositionsStopTheRunAndCanBeDisabledAndRemoved) {
    StartStation({"Насосная", "Освещение"});
    sink->Take();
    const std::vector<Position> positions = StepThroughCycle(RUN_STEP);
    ASSERT_GT(positions.size(), 3u);
    // The target is a position that the program has just reported, so a breakpoint can be set
    // there. Stepping to the end of the cycle has also brought the station back to its start, so
    // the run below comes upon the target again.
    const Position target = positions[2];
    const auto [type, number] = Numbers(target);
    ASSERT_EQ(breakpoints->InsertBreakPoint(B(target.file).Get(), type, number), S_OK) << TakeError();
    // These numbers match none of the program's positions. Such a breakpoint is refused with an
    // error text, not accepted and left without effect.
    EXPECT_EQ(breakpoints->InsertBreakPoint(B(target.file).Get(), 9999, 9999), E_FAIL);
    EXPECT_EQ(TakeError(), "Невозможно установить точку останова");

    ASSERT_EQ(debugger->SetCycleTime(5), S_OK);
    ASSERT_EQ(debugger->Run(RUN_BY_CYCLE), S_OK);
    // Run only starts the timer, so messages must be pumped before anything executes. The
    // emptiness check comes first because back() on an empty vector is undefined.
    ASSERT_TRUE(PumpUntil([&] { return !sink->Events().empty() && sink->Events().back() == "pause"; }));
    std::vector<std::string> events = sink->Take();
    ASSERT_GE(events.size(), 3u);
    // Only the last three events are compared, because the cycles run before the stop may have
    // left events of their own. The order is fixed: the position pair first, then "pause".
    EXPECT_EQ(std::vector<std::string>(events.end() - 3, events.end()),
              (std::vector<std::string>{"file " + target.file, "pos " + target.pos, "pause"}));

    // Disabled, the breakpoint lets whole cycles run.
    ASSERT_EQ(breakpoints->EnableBreakPoint(B(target.file).Get(), type, number, 0), S_OK);
    ASSERT_EQ(debugger->Run(RUN_BY_CYCLE), S_OK);
    // Two ends are awaited, not one, because a full cycle lies between the first and the second.
    // That cycle passes the target, so the disabled breakpoint has really been run over.
    ASSERT_TRUE(PumpUntil([&] { return std::count(sink->Events().begin(), sink->Events().end(), "end") >= 2; }));
    ASSERT_EQ(debugger->Pause(), S_OK);
    sink->Take();
    // The condition is never true, so this pumps messages for the full 30ms. A timer still running
    // after Pause would get its chance to fire and leave events.
    PumpUntil([] { return false; }, 30ms);
    EXPECT_TRUE(sink->Events().empty()) << "Pause stops the timer and fires nothing";

    ASSERT_EQ(breakpoints->RemoveBreakPoint(B(target.file).Get(), type, number), S_OK);
    // A removed breakpoint can no longer be switched on, yet removing it a second time succeeds.
    // Callers may therefore remove without knowing whether it is still there.
    EXPECT_EQ(breakpoints->EnableBreakPoint(B(target.file).Get(), type, number, 1), E_FAIL);
    EXPECT_EQ(TakeError(), "Невозможно включить/отключить точку останова");
    EXPECT_EQ(breakpoints->RemoveBreakPoint(B(target.file).Get(), type, number), S_OK);
}

TEST_F(StationRunTest, RealTimeModeExecutesNothingAndPauses) {
    StartStation({"Насосная"});
    const std::vector<std::string> restart = sink->Take();
    ASSERT_EQ(debugger->Run(RUN_IN_REAL_TIME), S_OK);
    // The events are there as soon as Run returns, without pumping: the mode reports the current
    // position once more and pauses.
    EXPECT_EQ(sink->Take(), (std::vector<std::string>{restart[0], restart[1], "pause"}));
    // A single executed cycle would have made this 1, as the test of the cycles shows, so 0 proves
    // that no code ran.
    EXPECT_EQ(Value("ЧислоПусков").Get().lVal, 0);
}

TEST_F(StationRunTest, StepModeRunsOnTheTimerUntilPaused) {
    StartStation({"Насосная"});
    sink->Take();
    ASSERT_EQ(debugger->SetStepTime(1), S_OK);
    ASSERT_EQ(debugger->Run(RUN_BY_STEP_IN), S_OK);
    // In this mode the timer takes one step at a time, so reaching "end" needs many timer
    // messages, and the pump goes on until a whole cycle has been stepped through.
    ASSERT_TRUE(PumpUntil([&] { return std::count(sink->Events().begin(), sink->Events().end(), "end") >= 1; }));
    ASSERT_EQ(debugger->Pause(), S_OK);
    EXPECT_EQ(Value("ЧислоПусков").Get().lVal, 1);
}

TEST_F(StationRunTest, ExchangeEveryCycleWritesTheServerWhenTheCycleEnds) {
    StartStation({"Насосная", "Освещение"}, EXCHANGEEVERYCYCLE);
    peer->ResetCounts();
    // Later counts are compared with this baseline and not with zero, so what was sent while the
    // station started does not matter.
    const std::size_t pokesBefore = peer->Pokes().size();
    ASSERT_EQ(debugger->RunCycle(), S_OK) << TakeError();
    EXPECT_EQ(peer->Pokes().size(), pokesBefore) << "the cycle has not ended";
    ASSERT_EQ(debugger->RunCycle(), S_OK) << TakeError();
    EXPECT_GT(peer->Pokes().size(), pokesBefore);

    // A server that stops answering fails the next exchange, and the program does not move.
    const Position before = LastPosition(sink->Take());
    peer->Stop();
    EXPECT_EQ(debugger->RunCycle(), E_FAIL);
    EXPECT_EQ(TakeError(), "Сервер не запущен.");
    // The failed call reports the position pair again, or LastPosition would return an empty
    // position here.
    EXPECT_EQ(LastPosition(sink->Take()), before);
}

TEST_F(StationRunTest, VariablesByNameArraysAndEnumerations) {
    StartStation({"Насосная"});
    ASSERT_EQ(debugger->RunCycle(), S_OK);
    com::Variant element;
    // The name is given in capitals on purpose: variable names are matched without regard to case,
    // for letters outside ASCII too.
    ASSERT_EQ(variables->GetArrayValue(B("ЗАМЕРЫ").Get(), 1, element.Out()), S_OK);
    EXPECT_EQ(element.Type(), VT_R4);
    EXPECT_EQ(element.Get().fltVal, 1.0f);
    // Index 0 lies below the first element, 9 just past the last, which is 8, and 0xFFFFFFFF is
    // the largest 32-bit index. Each read returns S_OK with VT_EMPTY, so a caller has to look at
    // the type to notice a bad index.
    for (const ULONG index : {0u, 9u, 0xFFFFFFFFu}) {
        ASSERT_EQ(variables->GetArrayValue(B("Замеры").Get(), index, element.Out()), S_OK);
        EXPECT_EQ(element.Type(), VT_EMPTY) << index;
    }
    EXPECT_EQ(Value("Замеры").Type(), VT_EMPTY) << "an array has no value by name";
    EXPECT_EQ(Value("НетТакой").Type(), VT_EMPTY);

    // Writes by name and by index; a logical takes 1 from any non-zero 16-bit value.
    com::Variant five(SHORT{5});
    ASSERT_EQ(variables->SetVariableValue(B("НасосВключен").Get(), five.Get()), S_OK);
    EXPECT_EQ(Value("насосвключен").Get().boolVal, 1);
    ASSERT_EQ(variables->SetArrayValue(B("Замеры").Get(), 8, com::Variant(FLOAT{4.5f}).Get()), S_OK);
    ASSERT_EQ(variables->GetArrayValue(B("Замеры").Get(), 8, element.Out()), S_OK);
    EXPECT_EQ(element.Get().fltVal, 4.5f);
    // A write past the end reports S_OK just as the read does, so the result code does not tell
    // whether anything was stored.
    EXPECT_EQ(variables->SetArrayValue(B("Замеры").Get(), 9, com::Variant(FLOAT{1}).Get()), S_OK);

    // The local variable of the program, by name and in the list of the current unit's locals.
    ASSERT_EQ(debugger->RunStep(RUN_STEP), S_OK);
    EXPECT_EQ(Value("СреднийУровень").Type(), VT_R4);
    ASSERT_EQ(variables->InitLocalVarsEnum(), S_OK);
    std::vector<std::string> locals;
    BSTR name = nullptr;
    LONG done = 0;
    // The end of the list is S_OK with done set to 1, not a failure code. Each name handed out
    // belongs to the caller, and Attach takes it over, so it is not freed by hand.
    while (variables->GetNextLocalVar(&name, &done) == S_OK && done == 0) {
        locals.push_back(com::Bstr::Attach(name).ToUtf8());
    }
    EXPECT_EQ(done, 1);
    // The enumeration gives names in lower case, however the program spells them, so a search in
    // the list must use lower case too.
    EXPECT_NE(std::find(locals.begin(), locals.end(), "среднийуровень"), locals.end());

    ASSERT_EQ(variables->InitGlobalVarsEnum(), S_OK);
    std::vector<std::string> globals;
    while (variables->GetNextGlobalVar(&name, &done) == S_OK && done == 0) {
        globals.push_back(com::Bstr::Attach(name).ToUtf8());
    }
    EXPECT_TRUE(std::is_sorted(globals.begin(), globals.end()));
    EXPECT_NE(std::find(globals.begin(), globals.end(), "уровень"), globals.end());
    EXPECT_NE(std::find(globals.begin(), globals.end(), ""), globals.end()) << "the array Замеры lists as no name";
    // Asking again after the end repeats S_OK with done at 1. The list of automatic variables
    // behaves differently and ends with E_FAIL.
    EXPECT_EQ(variables->GetNextGlobalVar(&name, &done), S_OK);
    EXPECT_EQ(done, 1);
}

TEST_F(StationRunTest, SystemVariablesOfTheServerAndTheirChangesWithoutExchange) {
    StartStation({"Насосная"});
    com::Variant value;
    // The attribute number ~0u asks for the variable's own value and not for one of its
    // attributes.
    ASSERT_EQ(variables->GetSystemVariableValue(0x200, 2, ~0u, value.Out()), S_OK);
    EXPECT_EQ(value.Type(), VT_R4);
    EXPECT_EQ(value.Get().fltVal, 7.25f);
    ASSERT_EQ(variables->GetSystemVariableValue(0x300, 2, ~0u, value.Out()), S_OK);
    EXPECT_EQ(value.Type(), VT_BOOL);
    EXPECT_EQ(value.Get().boolVal, 1);
    // A number without a record, a kind that yields nothing and the number 0, since records count
    // from 1. All three read as VT_EMPTY with S_OK.
    for (const auto& [kind, number] : std::vector<std::pair<ULONG, ULONG>>{{0x200, 3}, {0x700, 1}, {0x200, 0}}) {
        ASSERT_EQ(variables->GetSystemVariableValue(kind, number, ~0u, value.Out()), S_OK);
        EXPECT_EQ(value.Type(), VT_EMPTY) << kind << " " << number;
    }
    ASSERT_EQ(variables->GetSystemVariableValue(0x200, 1, 0x7FFF, value.Out()), S_OK);
    EXPECT_EQ(value.Type(), VT_EMPTY) << "an attribute the table does not know";

    peer->ResetCounts();
    const std::size_t pokes = peer->Pokes().size();
    ASSERT_EQ(variables->SetSystemVariableValue(0x400, 2, ~0u, com::Variant(SHORT{3}).Get()), S_OK);
    ASSERT_EQ(variables->GetSystemVariableValue(0x400, 2, ~0u, value.Out()), S_OK);
    // The 3 written reads back as 1: a system logical is normalised in the same way as a variable
    // of the program.
    EXPECT_EQ(value.Get().boolVal, 1);
    EXPECT_EQ(peer->Pokes().size(), pokes) << "nothing is sent without exchange";
    // Writing to a record that does not exist also returns S_OK, matching the reads above.
    EXPECT_EQ(variables->SetSystemVariableValue(0x400, 3, ~0u, com::Variant(SHORT{1}).Get()), S_OK);
}

TEST_F(StationRunTest, ProgramThatNeverReachesItsNextPositionPausesWithATextInsteadOfHanging) {
    const std::string base = (ProbeHome::Instance().Path() / "Петля").string();
    TestProgram program;
    // Instruction 0 jumps to 1, and instruction 1 jumps to itself. The only debug point is at 0,
    // so once the program has left it no further position can be reached.
    program.Jump(tic::JMP, 1);
    program.Jump(tic::JMP, 1);
    program.Save(base);
    // An entry begins with the instruction index, followed by the two numbers of the position and
    // its file: instruction 0 is reported as "file Петля.lg" and "pos 1 1".
    WriteDebugPoints(base + ".deb", {{0, 1, 1, "Петля.lg"}});
    StartStationWith({base});
    const std::vector<std::string> restart = sink->Take();
    EXPECT_EQ(restart, (std::vector<std::string>{"file Петля.lg", "pos 1 1"}));

    EXPECT_EQ(debugger->RunStep(RUN_STEP_IN), E_FAIL);
    EXPECT_EQ(TakeError(), "Программа \"" + base + "\" не может продолжить выполнение. Выполнение приостановлено.");
    // The failed step reports the old position again, so a display that follows the events stays
    // where the program was.
    EXPECT_EQ(sink->Take(), restart);
    ASSERT_EQ(debugger->Run(RUN_BY_CYCLE), S_OK);
    // Run itself returns S_OK, and the trouble shows only in the "pause" event, which is there
    // without pumping the timer.
    EXPECT_EQ(sink->Take(), (std::vector<std::string>{restart[0], restart[1], "pause"}));
}

// A damaged file whose code calls its first instruction, or returns to it, passes the first debug point again and
// again and never ends its cycle: the run stops it with a fault told at the position the run last passed, goes on
// with the next program, and the next cycle starts afresh from the first position.
TEST_F(StationRunTest, ACycleThatNeverEndsIsStoppedWithAFaultAndTheNextStartsAfresh) {
    // Saves an endless program with its debug file beside it and returns the base path for
    // loading. The flag chooses whether the program calls its first instruction or returns to it;
    // both get points at instructions 0 and 1.
    const auto save = [](const std::string& name, bool calls) {
        const std::string base = (ProbeHome::Instance().Path() / name).string();
        interpretertest::EndlessCycleProgram(calls).Save(base);
        WriteDebugPoints(base + ".deb", {{0, 1, 1, name + ".lg"}, {1, 1, 2, ""}});
        return base;
    };
    StartStationWith({save("Вызов", true), save("Возврат", false)});
    sink->Take();
    const std::string fault = ".lg(1,2): Исключительная ситуация в ПрП - цикл программы не завершается";
    ASSERT_EQ(debugger->RunCycle(), S_OK) << TakeError();
    // RunCycle succeeds in spite of the fault, which reaches the user as a "notify" event. It
    // names position 1 2, the last point passed, and the run then goes on to the second program.
    EXPECT_EQ(sink->Take(), (std::vector<std::string>{"notify Вызов" + fault, "file Возврат.lg", "pos 1 1"}));
    ASSERT_EQ(debugger->RunCycle(), S_OK) << TakeError();
    // The second program is stopped in the same way, and since it is the last one, the station's
    // cycle still ends with "end" and returns to the first program.
    EXPECT_EQ(sink->Take(), (std::vector<std::string>{"notify Возврат" + fault, "end", "file Вызов.lg", "pos 1 1"}));
    // The new cycle counts its jumps afresh: the call is taken again with no fault.
    for (const char* position : {"pos 1 2", "pos 1 1"}) {
        ASSERT_EQ(debugger->RunStep(RUN_STEP), S_OK) << TakeError();
        EXPECT_EQ(sink->Take(), (std::vector<std::string>{"file Вызов.lg", position}));
    }
}

// A damaged file whose loop meets a fault at every turn, with a debug point in the loop, hands the fault over at every
// turn: the hand-overs count against the cycle's bound, so the cycle ends with the fault of a cycle that does not end,
// and each fault is told once a cycle however often the program meets it.
TEST_F(StationRunTest, ALoopThatMeetsAFaultAtEveryTurnEndsItsCycleAndTellsTheFaultOnce) {
    const std::string base = (ProbeHome::Instance().Path() / "Сбой").string();
    TestProgram program;
    // The index word stays 0, which lies outside the array of three words, so the move below
    // faults each time it is executed.
    const std::uint32_t index = program.AddWord(0), value = program.AddWord(0), values = program.AddWords(3);
    program.Emit(tic::MOV_I16_DO, {Op::Local(value), Op::LocalArray(values, Op::Local(index))});
    // Jumps back to the faulting move without end, so the END that follows is never reached and
    // only the cycle's bound can stop the program.
    program.Jump(tic::JMP, 0);
    program.Emit(tic::END);
    program.Save(base);
    WriteDebugPoints(base + ".deb", {{0, 1, 1, "Сбой.lg"}, {1, 1, 2, ""}});
    StartStationWith({base});
    sink->Take();
    // Keeps only the notices, because the test is about how often each fault is told and not about
    // the positions between them.
    const auto notices = [](const std::vector<std::string>& events) {
        std::vector<std::string> found;
        std::copy_if(events.begin(), events.end(), std::back_inserter(found),
                     [](const std::string& event) { return event.starts_with("notify "); });
        return found;
    };
    const std::vector<std::string> expected{
        "notify Сбой.lg(1,1): Исключительная ситуация в ПрП - индекс вне границ массива",
        "notify Сбой.lg(1,1): Исключительная ситуация в ПрП - цикл программы не завершается"};
    // The second pass shows that "once" is counted for each cycle: a new cycle tells both faults
    // again, in the same order.
    for (int cycle = 0; cycle < 2; ++cycle) {
        ASSERT_EQ(debugger->RunCycle(), S_OK) << TakeError();
        EXPECT_EQ(notices(sink->Take()), expected) << "cycle " << cycle;
    }
}

// A cycle that ends inside a procedure (its code ends there) leaves the procedure with it: at the next cycle's first
// position the program is at the top level again, where stepping out steps over.
TEST_F(StationRunTest, ACycleEndingInsideAProcedureLeavesNoCallDepthBehind) {
    const std::string base = (ProbeHome::Instance().Path() / "Обрыв").string();
    TestProgram program;
    const std::uint32_t value = program.AddWord(0), slot = program.AddWords(2);
    program.Emit(tic::MOV_I16_DD, {Op::Local(value), Op::Local(value)});
    // The instructions are 0 move, 1 call to 3, 2 END, 3 move, 4 END. The call enters the
    // procedure at 3 and the cycle ends at 4 without a return, so the END at 2 is never executed.
    program.Gosub(3, slot);
    program.Emit(tic::END);
    program.Emit(tic::MOV_I16_DD, {Op::Local(value), Op::Local(value)});
    program.Emit(tic::END);
    program.Save(base);
    WriteDebugPoints(base + ".deb", {{0, 1, 1, "Обрыв.lg"}, {1, 1, 2, ""}, {3, 2, 1, "Процедура.lg", 1}, {4, 2, 2, ""}},
                     {"Обрыв", "Процедура"});
    StartStationWith({base});
    EXPECT_EQ(sink->Take(), (std::vector<std::string>{"file Обрыв.lg", "pos 1 1"}));

    // Run twice, so that a depth left behind would have built up to 2 before the step out is
    // tried.
    for (int cycle = 0; cycle < 2; ++cycle) {
        ASSERT_EQ(debugger->RunCycle(), S_OK) << TakeError();
        EXPECT_EQ(sink->Take(), (std::vector<std::string>{"end", "file Обрыв.lg", "pos 1 1"}));
    }
    ASSERT_EQ(debugger->RunStep(RUN_STEP_OUT), S_OK) << TakeError();
    // Moving from instruction 0 to the point at 1 is what a step over does. With a depth left
    // over, the step would instead look for the way out of a procedure that this cycle has not
    // entered.
    EXPECT_EQ(sink->Take(), (std::vector<std::string>{"file Обрыв.lg", "pos 1 2"}));
}

// The calls a program entered and never left (its cycle ended inside them) are not the next program's: at the second
// program's top level stepping out steps over to its next position, and stepping out of its own call comes back to
// it.
TEST_F(StationRunTest, EachProgramCountsItsOwnCallDepth) {
    const std::string deep = (ProbeHome::Instance().Path() / "Глубина").string();
    TestProgram first;
    const std::uint32_t value = first.AddWord(0), slots = first.AddWords(8);
    first.Emit(tic::MOV_I16_DD, {Op::Local(value), Op::Local(value)});
    for (std::uint32_t level = 0; level < 4; ++level) {
        // The calls sit at instructions 1 to 4, and each one targets the instruction right after
        // it, 2 to 5. The program goes four calls deep and meets END at 5 without any return. Each
        // call gets two words of its own for its return slot.
        first.Gosub(level + 2, slots + 2 * level);
    }
    first.Emit(tic::END);
    first.Save(deep);
    WriteDebugPoints(deep + ".deb",
                     {{0, 1, 1, "Глубина.lg"},
                      {1, 1, 2, ""},
                      {2, 2, 1, "", 1},
                      {3, 2, 2, "", 1},
                      {4, 2, 3, "", 1},
                      {5, 2, 4, "", 1}},
                     {"Глубина", "Уровень"});

    const std::string next = (ProbeHome::Instance().Path() / "Следующая").string();
    TestProgram second;
    const std::uint32_t word = second.AddWord(0), slot = second.AddWords(2);
    // The instructions are 0 move, 1 call to 4, 2 move, 3 END, 4 move, 5 return. This program does
    // leave its procedure, and comes back to instruction 2.
    second.Emit(tic::MOV_I16_DD, {Op::Local(word), Op::Local(word)});
    second.Gosub(4, slot);
    second.Emit(tic::MOV_I16_DD, {Op::Local(word), Op::Local(word)});
    second.Emit(tic::END);
    second.Emit(tic::MOV_I16_DD, {Op::Local(word), Op::Local(word)});
    second.Return(slot);
    second.Save(next);
    WriteDebugPoints(next + ".deb",
                     {{0, 1, 1, "Следующая.lg"}, {1, 1, 2, ""}, {2, 1, 3, "", -1, true}, {4, 2, 1, "", 1}},
                     {"Следующая", "Процедура"});
    StartStationWith({deep, next});
    sink->Take();

    // Runs the whole first program, with its four calls left open, and stops at the first position
    // of the second.
    ASSERT_EQ(debugger->RunCycle(), S_OK) << TakeError();
    EXPECT_EQ(sink->Take(), (std::vector<std::string>{"file Следующая.lg", "pos 1 1"}));
    ASSERT_EQ(debugger->RunStep(RUN_STEP_OUT), S_OK) << TakeError();
    EXPECT_EQ(sink->Take(), (std::vector<std::string>{"file Следующая.lg", "pos 1 2"}));
    // From the call at instruction 1 the step enters the procedure at instruction 4, whose point
    // is 2 1. The step out that follows runs the return and stops at instruction 2, whose point is
    // 1 3.
    ASSERT_EQ(debugger->RunStep(RUN_STEP_IN), S_OK) << TakeError();
    EXPECT_EQ(sink->Take(), (std::vector<std::string>{"file Следующая.lg", "pos 2 1"}));
    ASSERT_EQ(debugger->RunStep(RUN_STEP_OUT), S_OK) << TakeError();
    EXPECT_EQ(sink->Take(), (std::vector<std::string>{"file Следующая.lg", "pos 1 3"}));
}

// An attribute of the server's attribute table: its number, the field of the server table it names, its type.
struct ServerAttribute {
    std::int32_t number;
    std::uint32_t fieldId;
    VARTYPE type;
};

// The first attribute of the kind that the server table types as one of the types and that names none of the
// fields given.
std::optional<ServerAttribute> FindServerAttribute(common::DbVarKind kind, std::initializer_list<VARTYPE> types,
                                                   std::initializer_list<std::uint32_t> besides) {
    const common::DllLoad library(VLTagMetaLibrary);
    // The table pointer is used only within this function. The result carries copied numbers and
    // nothing that points into the library.
    const VLTagMeta* table = reinterpret_cast<GetVarAttrInfoFunction>(library.GetProc(GetServerDbVarAttrInfoName))();
    if (table == nullptr) {
        return std::nullopt;
    }
    // Tries the attribute numbers 0 to 1023 in rising order, so the lowest matching number wins
    // and the choice is the same on each run with the same table.
    for (std::int32_t number = 0; number < 1024; ++number) {
        const auto type = static_cast<VARTYPE>(table->GetType(static_cast<std::int32_t>(kind), number));
        const auto id = static_cast<std::uint32_t>(table->GetId(static_cast<std::int32_t>(kind), number));
        // An id of 0 is passed over as naming no field. The type must match as well, because the
        // caller builds the server's field from it.
        if (id != 0 && std::find(types.begin(), types.end(), type) != types.end() &&
            std::find(besides.begin(), besides.end(), id) == besides.end()) {
            return ServerAttribute{number, id, type};
        }
    }
    return std::nullopt;
}

double NumberOf(const VARIANT& value) {
    switch (value.vt) {
    case VT_I2:
        return value.iVal;
    case VT_I4:
        return value.lVal;
    case VT_R4:
        return value.fltVal;
    default:
        // Any other type gives -1, which none of the values expected by the tests equals, so a
        // wrong type shows up as a failed comparison.
        return -1;
    }
}

com::Variant VariantOf(VARTYPE type, int number) {
    switch (type) {
    case VT_I2:
        return com::Variant(static_cast<SHORT>(number));
    case VT_I4:
        return com::Variant(static_cast<LONG>(number));
    // Callers pass the type found among VT_I2, VT_I4 and VT_R4, so what is left for the default is
    // VT_R4.
    default:
        return com::Variant(static_cast<FLOAT>(number));
    }
}

// Reads four bytes with the lowest first: 01 00 02 00 gives 0x20001. Data too short for a whole
// word gives 0. The last byte is made unsigned before the shift, because a byte of 128 or more
// shifted by 24 would not fit a signed int.
std::uint32_t Word32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return bytes.size() < at + 4
               ? 0
               : bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

// These three must agree with the table and field numbers written into the station text in SetUp;
// a change in one place needs the same change in the other.
constexpr std::uint32_t AnalogInputTable = 0x20001;
constexpr std::uint32_t NameFieldId = 1;
constexpr std::uint32_t ValueFieldId = 65;

// One server version and the mode expected from it. The name becomes the last part of the test's
// name, and the version text is put into the version line of the station.
struct AttributeModeCase {
    const char* name;
    const char* version;
    bool attributeMode;
};

// An analog input's numeric attribute beside its name and value, on a server whose version decides the mode.
class ServerAttributeTest : public StationRunTest, public ::testing::WithParamInterface<AttributeModeCase> {
protected:
    void SetUp() override {
        StationRunTest::SetUp();
        const auto found =
            FindServerAttribute(common::DbVarAnalogInput, {VT_I2, VT_I4, VT_R4}, {NameFieldId, ValueFieldId});
        if (!found) {
            // A skip in SetUp ends it at once and the test body does not run, so the body may rely
            // on numeric being filled.
            GTEST_SKIP() << "the server's attribute table has no numeric attribute of an analog input";
        }
        numeric = *found;
        // The numeric attribute's field is excluded as well, so that no field number appears twice
        // in the table built below. The result may be empty, and the text checks then fall away.
        text = FindServerAttribute(common::DbVarAnalogInput, {VT_BSTR}, {NameFieldId, ValueFieldId, numeric.fieldId});
        // A field line gives the field's number, its type as the VARTYPE number, its size in bytes
        // and its title. VT_I2 thus becomes type 2 with size 2, and VT_R4 type 4 with size 4; the
        // text field has type 8, VT_BSTR.
        const std::string size = numeric.type == VT_I2 ? "2" : "4";
        const std::string textField = text ? "field " + std::to_string(text->fieldId) + " 8 16 \"Текст\"\n" : "";
        const std::string station = StationServer;
        // The version line and table 0x20001 are written here, and the ordinary station supplies
        // the rest from its table 0x20002 on. The values in a row follow the order of the fields:
        // name, value, attribute and, if there is one, text. The text has to be complete before
        // StartStation brings up the server with it.
        serverFixture = std::string("version ") + GetParam().version + "\n" + "table 0x20001 1 \"Аналоговые входы\"\n" +
                        "field 1 8 24 \"Позиция\"\nfield 65 4 4 \"Значение\"\n" + "field " +
                        std::to_string(numeric.fieldId) + " " + std::to_string(numeric.type) + " " + size +
                        " \"Атрибут\"\n" + textField + "row 1 \"УРОВЕНЬ\" 1.0 12" + (text ? " верхний" : "") +
                        "\nrow 2 \"ДАВЛЕНИЕ\" 7.25 34" + (text ? " нижний" : "") + "\n" +
                        station.substr(station.find("table 0x20002"));
        StartStation({"Освещение"}, EXCHANGEEVERYSTEP);
        sink->Take();
    }

    // The attribute as the peer's record holds it.
    double PeerValue(std::uint32_t record) {
        // Decodes the peer's raw record, independently of the debugger, so it shows what really
        // arrived at the server. It relies on SetUp having put the table and the field into the
        // station.
        const testing_peers::ScadaPeer::Table* table = peer->FindTable(AnalogInputTable);
        const auto field =
            std::find_if(table->fields.begin(), table->fields.end(),
                         [&](const testing_peers::ScadaPeer::Field& f) { return f.id == numeric.fieldId; });
        const std::vector<std::uint8_t>& bytes = table->records.at(record);
        const std::uint32_t word = Word32(bytes, field->offset);
        if (numeric.type == VT_I2) {
            return static_cast<std::int16_t>(word & 0xFFFF);
        }
        if (numeric.type == VT_I4) {
            return static_cast<std::int32_t>(word);
        }
        float real = 0;
        // The four bytes are copied as they are into a float; a cast of the word would convert its
        // integer value instead.
        std::memcpy(&real, &word, 4);
        return real;
    }

    // The pokes of the analog-input table that arrived since the number of pokes given.
    std::vector<testing_peers::ScadaPeer::Item> AnalogPokesSince(std::size_t before) {
        std::vector<testing_peers::ScadaPeer::Item> items;
        const std::vector<testing_peers::ScadaPeer::Item> pokes = peer->Pokes();
        for (std::size_t i = before; i < pokes.size(); ++i) {
            // The first word of a poke is its table number. Pokes of other tables are left out, so
            // the counts in the test concern the analog inputs alone.
            if (Word32(pokes[i].data, 0) == AnalogInputTable) {
                items.push_back(pokes[i]);
            }
        }
        return items;
    }

    ServerAttribute numeric{};
    std::optional<ServerAttribute> text;
};

TEST_P(ServerAttributeTest, AttributesReadByNumberAndAWriteReachesTheServerAsItsModeSends) {
    const auto attribute = static_cast<ULONG>(numeric.number);
    com::Variant value;
    // 12 and 34 are the attribute values that SetUp wrote into rows 1 and 2.
    for (const auto& [record, expected] : std::vector<std::pair<ULONG, double>>{{1, 12}, {2, 34}}) {
        ASSERT_EQ(variables->GetSystemVariableValue(0x200, record, attribute, value.Out()), S_OK);
        EXPECT_EQ(value.Type(), numeric.type) << record;
        EXPECT_EQ(NumberOf(value.Get()), expected) << record;
    }
    ASSERT_EQ(variables->GetSystemVariableValue(0x200, 3, attribute, value.Out()), S_OK);
    EXPECT_EQ(value.Type(), VT_EMPTY) << "a record the server does not have";
    if (text) {
        ASSERT_EQ(variables->GetSystemVariableValue(0x200, 2, static_cast<ULONG>(text->number), value.Out()), S_OK);
        EXPECT_EQ(value.Type(), VT_BSTR);
        EXPECT_EQ(com::ToUtf8(value.Get().bstrVal), "нижний");
    }

    const std::size_t before = peer->Pokes().size();
    ASSERT_EQ(variables->SetSystemVariableValue(0x200, 1, attribute, VariantOf(numeric.type, 77).Get()), S_OK)
        << TakeError();
    ASSERT_EQ(variables->GetSystemVariableValue(0x200, 1, attribute, value.Out()), S_OK);
    EXPECT_EQ(NumberOf(value.Get()), 77);
    ASSERT_EQ(variables->GetSystemVariableValue(0x200, 1, ~0u, value.Out()), S_OK);
    EXPECT_EQ(value.Get().fltVal, 1.0f) << "the value beside the attribute stays";
    const std::vector<testing_peers::ScadaPeer::Item> sent = AnalogPokesSince(before);
    // The two modes lay out their data differently after the table number: a field difference
    // carries the field and then the record, while a record write carries the record directly.
    // Record 1 is therefore found at byte 8 in one and at byte 4 in the other.
    if (GetParam().attributeMode) {
        ASSERT_EQ(sent.size(), 1u) << "exactly the field that changed, at once";
        EXPECT_EQ(sent[0].command, dde::ServerCodes::FieldDifference);
        EXPECT_EQ(Word32(sent[0].data, 4), numeric.fieldId);
        EXPECT_EQ(Word32(sent[0].data, 8), 1u) << "record 1";
    } else {
        ASSERT_FALSE(sent.empty()) << "the whole record, at once";
        EXPECT_EQ(sent[0].command, dde::ServerCodes::RecordWrite);
        EXPECT_EQ(Word32(sent[0].data, 4), 1u) << "record 1";
    }
    EXPECT_EQ(PeerValue(1), 77);
    // The other record keeps its attribute, so the write touched only the record it named.
    EXPECT_EQ(PeerValue(2), 34);

    // The variable's own value goes the same way, as its value field alone in attribute mode.
    const std::size_t beforeValue = peer->Pokes().size();
    ASSERT_EQ(variables->SetSystemVariableValue(0x200, 2, ~0u, com::Variant(FLOAT{2.5f}).Get()), S_OK) << TakeError();
    const std::vector<testing_peers::ScadaPeer::Item> valueSent = AnalogPokesSince(beforeValue);
    ASSERT_FALSE(valueSent.empty());
    EXPECT_EQ(valueSent[0].command, GetParam().attributeMode ? 125u : 117u);
    if (GetParam().attributeMode) {
        EXPECT_EQ(valueSent.size(), 1u);
        EXPECT_EQ(Word32(valueSent[0].data, 4), ValueFieldId);
        EXPECT_EQ(Word32(valueSent[0].data, 8), 2u) << "record 2";
    }

    // The next exchange re-reads the server, which keeps the values written.
    ASSERT_EQ(debugger->RunStep(RUN_STEP), S_OK) << TakeError();
    ASSERT_EQ(variables->GetSystemVariableValue(0x200, 1, attribute, value.Out()), S_OK);
    EXPECT_EQ(NumberOf(value.Get()), 77);
    ASSERT_EQ(variables->GetSystemVariableValue(0x200, 2, ~0u, value.Out()), S_OK);
    EXPECT_EQ(value.Get().fltVal, 2.5f);
}

// With 4 0 in front, the third number decides: 400 gives attribute mode and 399 does not, even
// though its last number is larger. With 5 1 0, a last number of 2 gives attribute mode and 0 does
// not.
INSTANTIATE_TEST_SUITE_P(Modes, ServerAttributeTest,
                         ::testing::Values(AttributeModeCase{"AttributeMode", "4 0 400 1", true},
                                           AttributeModeCase{"NewerServer", "5 1 0 2", true},
                                           AttributeModeCase{"ServerWithoutBuild", "5 1 0 0", false},
                                           AttributeModeCase{"RecordMode", "4 0 399 9", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two programs whose algoblock of the same keys and instance number counts the cycles it ran.
class AlgoblockStateTest : public StationRunTest {
protected:
    std::string CountingProgram(const std::string& name, const std::string& global, std::uint32_t rts) {
        TestProgram program(rts);
        const std::uint32_t instance = program.AddWord(1);
        const std::uint32_t block = program.AddWord(0);
        const std::uint32_t one = program.AddWord(1);
        const std::uint32_t counter = program.AddGlobal(global, VT_I2);
        // Loads the block's saved word, adds one and saves it under the same keys and instance, so
        // the count returns in the next cycle. A difference between the load and the save would
        // lose it.
        program.Block(tic::LOAD_BLOCK, {7, 8, instance, 0, block, 1});
        program.Emit(tic::ADD_I16, {Op::Local(block), Op::Local(block), Op::Local(one)});
        program.Block(tic::SAVE_BLOCK, {7, 8, instance, 0, block, 1});
        // The block's word is local, so the count is copied to a global that the test can read by
        // name. Each program gets its own global name, or the second would overwrite the first
        // one's count.
        program.Emit(tic::MOV_I16_DD, {Op::Global(counter), Op::Local(block)});
        program.Emit(tic::END);
        const std::string base = (ProbeHome::Instance().Path() / ("state-" + std::to_string(rts) + name)).string();
        program.Save(base);
        WriteDebugPoints(base + ".deb", {{0, 1, 1, name + ".lg"}});
        return base;
    }
};

// Run-time system 4 gives each program of a cycle a state selector of its own: a shared one would count the
// second program on from the first program's count.
TEST_F(AlgoblockStateTest, EachProgramOfAStationKeepsItsOwnAlgoblockStateFromCycleToCycle) {
    // With a shared state the second program would load the 1 that the first has just saved, and
    // would show 2 already in the first cycle.
    StartStationWith({CountingProgram("Первый", "firstcount", 4), CountingProgram("Второй", "secondcount", 4)});
    for (const SHORT cycle : {SHORT{1}, SHORT{2}, SHORT{3}}) {
        ASSERT_EQ(debugger->RunCycle(), S_OK) << TakeError();
        EXPECT_EQ(Value("firstcount").Get().iVal, cycle);
        ASSERT_EQ(debugger->RunCycle(), S_OK) << TakeError();
        EXPECT_EQ(Value("secondcount").Get().iVal, cycle) << "not the count of the other program";
    }
}

TEST_F(StationRunTest, AutomaticVariablesOfATranslatedUnitListInOrderAndEndWithAFailure) {
    StartStation({"Насосная"});
    ASSERT_EQ(debugger->RunCycle(), S_OK);
    ASSERT_EQ(debugger->RunStep(RUN_STEP), S_OK);
    ASSERT_EQ(variables->InitAutoVarsEnum(), S_OK);
    std::vector<std::string> names;
    BSTR name = nullptr;
    LONG done = 0;
    while (variables->GetNextAutoVar(&name, &done) == S_OK) {
        EXPECT_EQ(done, 0);
        names.push_back(com::Bstr::Attach(name).ToUtf8());
    }
    // This list ends with a failure code and done set to 1, so the loop above stops on the code
    // alone and expects done to be 0 for each name it receives.
    EXPECT_EQ(done, 1);
    // The names the unit uses, in the order of the debug information: case-blind, as the stores compare.
    EXPECT_EQ(names, (std::vector<std::string>{"ва1", "дв1", "Замеры[1]", "Замеры[i]", "НасосВключен", "СреднийУровень",
                                               "Уровень"}));
    EXPECT_EQ(variables->GetNextAutoVar(&name, &done), E_FAIL) << "the end stays the end";
    // Reaching the end leaves no error text, which tells it apart from a real failure.
    EXPECT_EQ(TakeError(), "<none>");

    // Initialised again, the list starts over.
    ASSERT_EQ(variables->InitAutoVarsEnum(), S_OK);
    // The comparison of the names above does not stop the test when it fails, so an empty list is
    // still possible here and front() must not be called on it.
    ASSERT_EQ(variables->GetNextAutoVar(&name, &done), names.empty() ? E_FAIL : S_OK);
    if (!names.empty()) {
        EXPECT_EQ(com::Bstr::Attach(name).ToUtf8(), names.front());
    }
}

} // namespace
} // namespace probetest
