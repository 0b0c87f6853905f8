// Running translated workstation programs through the debugger's interfaces: cycles over several programs,
// the step procedures, breakpoints at the positions the programs report, the run modes on the timer, and the
// exchange with the SCADA server.

#include "probe/engine/TicCode.h"
#include "probe/engine/tests/TestProgram.h"
#include "probe/tests/DebuggerFixture.h"

#include <algorithm>

namespace probetest {
namespace {

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// A source position as the events give it: the file event and the position event that follows it.
struct Position {
    std::string file;
    std::string pos;
    bool operator==(const Position&) const = default;
};

// The last position pair among the events.
Position LastPosition(const std::vector<std::string>& events) {
    Position position;
    for (std::size_t i = 0; i + 1 < events.size(); ++i) {
        if (StartsWith(events[i], "file ") && StartsWith(events[i + 1], "pos ")) {
            position = {events[i].substr(5), events[i + 1].substr(4)};
        }
    }
    return position;
}

std::pair<ULONG, ULONG> Numbers(const Position& position) {
    ULONG type = 0;
    ULONG number = 0;
    std::sscanf(position.pos.c_str(), "%u %u", &type, &number);
    return {type, number};
}

class StationRunTest : public DebuggerTest {
protected:
    // Steps in the mode until a cycle ends; the position after each step.
    std::vector<Position> StepThroughCycle(RunStepMode mode) {
        std::vector<Position> positions;
        for (int steps = 0; steps < 200; ++steps) {
            EXPECT_EQ(debugger->RunStep(mode), S_OK) << TakeError();
            const std::vector<std::string> events = sink->Take();
            positions.push_back(LastPosition(events));
            if (std::find(events.begin(), events.end(), "end") != events.end()) {
                break;
            }
        }
        return positions;
    }
};

TEST_F(StationRunTest, CyclesRunTheProgramsInTurnAndTheLastEndsTheCycle) {
    StartStation({"Насосная", "Освещение"});
    const std::vector<std::string> restart = sink->Take();
    ASSERT_EQ(restart.size(), 2u);
    EXPECT_EQ(restart[0], "file Насосная.lg");
    EXPECT_TRUE(StartsWith(restart[1], "pos "));

    ASSERT_EQ(debugger->RunCycle(), S_OK) << TakeError();
    std::vector<std::string> events = sink->Take();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], "file Освещение.lg") << "the second program is current";
    // The first program has run: the level from ВА1 is below the lower mark, so the pump went on.
    EXPECT_EQ(Value("Уровень").Get().fltVal, 1.0f);
    EXPECT_EQ(Value("НасосВключен").Get().vt, VT_BOOL);
    EXPECT_EQ(Value("НасосВключен").Get().boolVal, 1);
    EXPECT_EQ(Value("ЧислоПусков").Get().lVal, 1);

    ASSERT_EQ(debugger->RunCycle(), S_OK) << TakeError();
    events = sink->Take();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0], "end") << "the end of the cycle comes before the position pair";
    EXPECT_EQ(events[1], "file Насосная.lg");
    EXPECT_EQ(events[2], restart[1]);

    // The programs keep the database they were loaded with.
    EXPECT_EQ(database->OpenServerDB(B("VelmorProbe").Get(), B("ZOZ").Get()), E_FAIL);
    EXPECT_EQ(TakeError(), "Неизвестная ошибка в отладчике.");
    EXPECT_EQ(debugger->RunCycle(), S_OK);
}

TEST_F(StationRunTest, EverySinkReceivesEveryEventInAdvisingOrderUntilUnadvised) {
    const auto second = com::MakeObject<RecordingSink>();
    DWORD secondCookie = 0;
    ASSERT_EQ(point->Advise(static_cast<IVLDebuggerCallback*>(second.Get()), &secondCookie), S_OK);
    StartStation({"Насосная"});
    EXPECT_EQ(second->Take(), sink->Take());
    ASSERT_EQ(point->Unadvise(cookie), S_OK);
    cookie = 0;
    ASSERT_EQ(debugger->RunCycle(), S_OK);
    EXPECT_TRUE(sink->Take().empty());
    const std::vector<std::string> events = second->Take();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), "end");
    point->Unadvise(secondCookie);
}

TEST_F(StationRunTest, StepOverSkipsTheProceduresThatStepIntoEnters) {
    StartStation({"Насосная"});
    sink->Take();
    const std::vector<Position> into = StepThroughCycle(RUN_STEP_IN);
    ASSERT_EQ(debugger->Restart(), S_OK);
    sink->Take();
    const std::vector<Position> over = StepThroughCycle(RUN_STEP);
    const auto inProcedures = [](const Position& position) { return position.file == "Процедуры.lg"; };
    const auto inFunctions = [](const Position& position) { return position.file == "Функции.lg"; };
    EXPECT_TRUE(std::any_of(into.begin(), into.end(), inProcedures));
    EXPECT_TRUE(std::any_of(into.begin(), into.end(), inFunctions));
    EXPECT_TRUE(std::none_of(over.begin(), over.end(), inProcedures));
    EXPECT_TRUE(std::none_of(over.begin(), over.end(), inFunctions));
    EXPECT_LT(over.size(), into.size());
}

TEST_F(StationRunTest, StepOutLeavesTheProcedureAndAtTheTopLevelStepsOver) {
    StartStation({"Насосная"});
    sink->Take();
    ASSERT_EQ(debugger->RunStep(RUN_STEP_OUT), S_OK);
    const Position first = LastPosition(sink->Take());
    EXPECT_EQ(first.file, "Насосная.lg") << "at depth 0 a step out is a step over";

    Position position = first;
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
    ASSERT_EQ(debugger->Load(B(ProbeHome::Instance().Station("Освещение")).Get()), S_OK) << TakeError();
    EXPECT_EQ(debugger->RunCycle(), E_FAIL) << "the new program is not linked yet";
    EXPECT_EQ(TakeError(), "Программы не подготовлены к выполнению.");
    ASSERT_EQ(debugger->Restart(), S_OK) << TakeError();
    sink->Take();
    ASSERT_EQ(debugger->RunCycle(), S_OK) << TakeError();
    EXPECT_EQ(LastPosition(sink->Take()).file, "Освещение.lg");
    ASSERT_EQ(debugger->RunCycle(), S_OK) << TakeError();
    EXPECT_EQ(sink->Take().front(), "end");
}

TEST_F(StationRunTest, StepModeOutsideTheEnumerationOnlyReportsThePosition) {
    StartStation({"Насосная"});
    const Position before = LastPosition(sink->Take());
    EXPECT_EQ(debugger->RunStep(static_cast<RunStepMode>(7)), S_OK);
    EXPECT_EQ(LastPosition(sink->Take()), before);
}

TEST_F(StationRunTest, BreakpointsAtReportedPositionsStopTheRunAndCanBeDisabledAndRemoved) {
    StartStation({"Насосная", "Освещение"});
    sink->Take();
    const std::vector<Position> positions = StepThroughCycle(RUN_STEP);
    ASSERT_GT(positions.size(), 3u);
    const Position target = positions[2];
    const auto [type, number] = Numbers(target);
    ASSERT_EQ(breakpoints->InsertBreakPoint(B(target.file).Get(), type, number), S_OK) << TakeError();
    EXPECT_EQ(breakpoints->InsertBreakPoint(B(target.file).Get(), 9999, 9999), E_FAIL);
    EXPECT_EQ(TakeError(), "Невозможно установить точку останова");

    ASSERT_EQ(debugger->SetCycleTime(5), S_OK);
    ASSERT_EQ(debugger->Run(RUN_BY_CYCLE), S_OK);
    ASSERT_TRUE(PumpUntil([&] { return !sink->Events().empty() && sink->Events().back() == "pause"; }));
    std::vector<std::string> events = sink->Take();
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(events.end() - 3, events.end()),
              (std::vector<std::string>{"file " + target.file, "pos " + target.pos, "pause"}));

    // Disabled, the breakpoint lets whole cycles run.
    ASSERT_EQ(breakpoints->EnableBreakPoint(B(target.file).Get(), type, number, 0), S_OK);
    ASSERT_EQ(debugger->Run(RUN_BY_CYCLE), S_OK);
    ASSERT_TRUE(PumpUntil([&] { return std::count(sink->Events().begin(), sink->Events().end(), "end") >= 2; }));
    ASSERT_EQ(debugger->Pause(), S_OK);
    sink->Take();
    PumpUntil([] { return false; }, 30ms);
    EXPECT_TRUE(sink->Events().empty()) << "Pause stops the timer and fires nothing";

    ASSERT_EQ(breakpoints->RemoveBreakPoint(B(target.file).Get(), type, number), S_OK);
    EXPECT_EQ(breakpoints->EnableBreakPoint(B(target.file).Get(), type, number, 1), E_FAIL);
    EXPECT_EQ(TakeError(), "Невозможно включить/отключить точку останова");
    EXPECT_EQ(breakpoints->RemoveBreakPoint(B(target.file).Get(), type, number), S_OK);
}

TEST_F(StationRunTest, RealTimeModeExecutesNothingAndPauses) {
    StartStation({"Насосная"});
    const std::vector<std::string> restart = sink->Take();
    ASSERT_EQ(debugger->Run(RUN_IN_REAL_TIME), S_OK);
    EXPECT_EQ(sink->Take(), (std::vector<std::string>{restart[0], restart[1], "pause"}));
    EXPECT_EQ(Value("ЧислоПусков").Get().lVal, 0);
}

TEST_F(StationRunTest, StepModeRunsOnTheTimerUntilPaused) {
    StartStation({"Насосная"});
    sink->Take();
    ASSERT_EQ(debugger->SetStepTime(1), S_OK);
    ASSERT_EQ(debugger->Run(RUN_BY_STEP_IN), S_OK);
    ASSERT_TRUE(PumpUntil([&] { return std::count(sink->Events().begin(), sink->Events().end(), "end") >= 1; }));
    ASSERT_EQ(debugger->Pause(), S_OK);
    EXPECT_EQ(Value("ЧислоПусков").Get().lVal, 1);
}

TEST_F(StationRunTest, ExchangeEveryCycleWritesTheServerWhenTheCycleEnds) {
    StartStation({"Насосная", "Освещение"}, EXCHANGEEVERYCYCLE);
    peer->ResetCounts();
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
    EXPECT_EQ(LastPosition(sink->Take()), before);
}

TEST_F(StationRunTest, VariablesByNameArraysAndEnumerations) {
    StartStation({"Насосная"});
    ASSERT_EQ(debugger->RunCycle(), S_OK);
    com::Variant element;
    ASSERT_EQ(variables->GetArrayValue(B("ЗАМЕРЫ").Get(), 1, element.Out()), S_OK);
    EXPECT_EQ(element.Type(), VT_R4);
    EXPECT_EQ(element.Get().fltVal, 1.0f);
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
    EXPECT_EQ(variables->SetArrayValue(B("Замеры").Get(), 9, com::Variant(FLOAT{1}).Get()), S_OK);

    // The local variable of the program, by name and in the list of the current unit's locals.
    ASSERT_EQ(debugger->RunStep(RUN_STEP), S_OK);
    EXPECT_EQ(Value("СреднийУровень").Type(), VT_R4);
    ASSERT_EQ(variables->InitLocalVarsEnum(), S_OK);
    std::vector<std::string> locals;
    BSTR name = nullptr;
    LONG done = 0;
    while (variables->GetNextLocalVar(&name, &done) == S_OK && done == 0) {
        locals.push_back(com::Bstr::Attach(name).ToUtf8());
    }
    EXPECT_EQ(done, 1);
    EXPECT_NE(std::find(locals.begin(), locals.end(), "среднийуровень"), locals.end());

    ASSERT_EQ(variables->InitGlobalVarsEnum(), S_OK);
    std::vector<std::string> globals;
    while (variables->GetNextGlobalVar(&name, &done) == S_OK && done == 0) {
        globals.push_back(com::Bstr::Attach(name).ToUtf8());
    }
    EXPECT_TRUE(std::is_sorted(globals.begin(), globals.end()));
    EXPECT_NE(std::find(globals.begin(), globals.end(), "уровень"), globals.end());
    EXPECT_NE(std::find(globals.begin(), globals.end(), ""), globals.end()) << "the array Замеры lists as no name";
    EXPECT_EQ(variables->GetNextGlobalVar(&name, &done), S_OK);
    EXPECT_EQ(done, 1);
}

TEST_F(StationRunTest, SystemVariablesOfTheServerAndTheirChangesWithoutExchange) {
    StartStation({"Насосная"});
    com::Variant value;
    ASSERT_EQ(variables->GetSystemVariableValue(0x200, 2, ~0u, value.Out()), S_OK);
    EXPECT_EQ(value.Type(), VT_R4);
    EXPECT_EQ(value.Get().fltVal, 7.25f);
    ASSERT_EQ(variables->GetSystemVariableValue(0x300, 2, ~0u, value.Out()), S_OK);
    EXPECT_EQ(value.Type(), VT_BOOL);
    EXPECT_EQ(value.Get().boolVal, 1);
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
    EXPECT_EQ(value.Get().boolVal, 1);
    EXPECT_EQ(peer->Pokes().size(), pokes) << "nothing is sent without exchange";
    EXPECT_EQ(variables->SetSystemVariableValue(0x400, 3, ~0u, com::Variant(SHORT{1}).Get()), S_OK);
}

TEST_F(StationRunTest, ProgramThatNeverReachesItsNextPositionPausesWithATextInsteadOfHanging) {
    const std::string base = (ProbeHome::Instance().Path() / "Петля").string();
    enginetest::TestProgram program;
    program.Jump(tic::JMP, 1);
    program.Jump(tic::JMP, 1);
    program.Save(base);
    WriteDebugPoints(base + ".deb", {{0, 1, 1, "Петля.lg"}});
    StartStationWith({base});
    const std::vector<std::string> restart = sink->Take();
    EXPECT_EQ(restart, (std::vector<std::string>{"file Петля.lg", "pos 1 1"}));

    EXPECT_EQ(debugger->RunStep(RUN_STEP_IN), E_FAIL);
    EXPECT_EQ(TakeError(), "Программа \"" + base + "\" не может продолжить выполнение. Выполнение приостановлено.");
    EXPECT_EQ(sink->Take(), restart);
    ASSERT_EQ(debugger->Run(RUN_BY_CYCLE), S_OK);
    EXPECT_EQ(sink->Take(), (std::vector<std::string>{restart[0], restart[1], "pause"}));
}

} // namespace
} // namespace probetest
