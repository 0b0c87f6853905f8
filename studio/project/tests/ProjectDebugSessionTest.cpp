// The project's debugging session against a debug manager that records the requests it gets and answers them as
// scripted, with documents that record the marks they are asked to show.

#include "DebugSessionFixture.h"

namespace studio {

namespace {

using namespace debug_session_test;

TEST_F(ProjectDebugSessionTest, RunningTheProjectStartsTheLocalDebuggerAndLoadsEveryProgram) {
    text_.toggled = {3, 0, 0, 0, 1, 0};
    active_ = &text_;
    session_->ToggleBreakpoint();
    ASSERT_TRUE(session_->RunProject());
    EXPECT_TRUE(session_->IsDebugging());
    EXPECT_FALSE(session_->IsRunning());
    EXPECT_EQ(debugManager_.asked, (Requests{"4", "70:500", "71:1000", "20:Насосная", "20:Котёл", "40",
                                             "50:Насосная.lg:3:0:0", "pane 1:1", "auto 1:1"}));
    EXPECT_EQ(calls_, (std::vector<std::string>{"translate", "0 : 1000", "500 ms, 1000 ms", "editable", "debug bars"}));
    EXPECT_EQ(output_.Texts(), std::vector<std::string>{"Загрузка программ выполнена."});
}

TEST_F(ProjectDebugSessionTest, TheDebugModeDecidesHowTheProgramsRun) {
    const struct {
        std::int32_t handMode;
        std::int32_t stepMode;
        Requests asked;
        bool running;
    } cases[] = {
        {1, 0, {"pane 1:0", "auto 1:0"}, false},
        {2, 1, {"46:3", "pane 1:0", "auto 1:0"}, true},
        {2, 0, {"46:1", "pane 1:0", "auto 1:0"}, true},
        {3, 0, {"46:2", "pane 1:0", "auto 1:0"}, true},
    };
    Start();
    for (const auto& c : cases) {
        manager_->SetHandMode(c.handMode);
        manager_->SetStepMode(c.stepMode);
        debugManager_.asked.clear();
        EXPECT_TRUE(session_->RunProgram());
        EXPECT_EQ(session_->IsRunning(), c.running) << c.handMode;
        EXPECT_EQ(debugManager_.asked, c.asked) << c.handMode << " " << c.stepMode;
        session_->PauseDebug();
    }
    // Running already, "Выполнить" sends nothing.
    manager_->SetHandMode(2);
    session_->RunProgram();
    debugManager_.asked.clear();
    EXPECT_TRUE(session_->RunProgram());
    EXPECT_TRUE(debugManager_.asked.empty());
}

TEST_F(ProjectDebugSessionTest, APauseReportedWhileTheRunStartsLeavesTheProgramStanding) {
    manager_->SetHandMode(2);
    Start();
    debugManager_.pauseOnRun = true;
    commandUpdates_ = 0;
    ASSERT_TRUE(session_->RunProgram());
    EXPECT_FALSE(session_->IsRunning());
    // The menu follows the pause as well as the run, and the watch panes take values at the stop.
    EXPECT_EQ(commandUpdates_, 2);
    EXPECT_EQ(debugManager_.asked, (Requests{"46:3", "47", "pane 1:0", "auto 1:0"}));
    EXPECT_EQ(calls_.back(), "editable");
    // Standing, "Выполнить" runs again.
    debugManager_.pauseOnRun = false;
    debugManager_.asked.clear();
    ASSERT_TRUE(session_->RunProgram());
    EXPECT_TRUE(session_->IsRunning());
    EXPECT_EQ(calls_.back(), "read-only");
    EXPECT_EQ(debugManager_.asked.front(), "46:3");
}

TEST_F(ProjectDebugSessionTest, ACycleCountPausesTheProgramWhenReached) {
    manager_->SetHandMode(2);
    manager_->SetCycleCountMode(1);
    manager_->SetCycleCount(3);
    Start();
    ASSERT_TRUE(session_->RunProgram());
    debugManager_.asked.clear();
    calls_.clear();
    for (int n = 0; n < 4; ++n)
        debugManager_.Event(DebugEvents::EndOfCycle, nullptr);
    EXPECT_EQ(debugManager_.asked, Requests{"47"});
    EXPECT_EQ(calls_, (std::vector<std::string>{"1 : 3", "2 : 3", "3 : 3", "editable", "1 : 3"}));
    EXPECT_FALSE(session_->IsRunning());
    // Stopped at the limit with cycles left to count, "Выполнить" runs again.
    EXPECT_TRUE(session_->RunProgram());
    EXPECT_TRUE(session_->IsRunning());
}

TEST_F(ProjectDebugSessionTest, ThePlaceOfExecutionIsOpenedAndMarked) {
    Start();
    debugManager_.Event(DebugEvents::CurrentFile, const_cast<char*>("Котёл.dfb"));
    PositionEvent element{302, 7};
    debugManager_.Event(DebugEvents::CurrentPosition, &element);
    debugManager_.Event(DebugEvents::CurrentFile, const_cast<char*>("Насосная.lg"));
    PositionEvent line{12, 0};
    debugManager_.Event(DebugEvents::CurrentPosition, &line);
    PositionEvent none{0, 0};
    debugManager_.Event(DebugEvents::CurrentPosition, &none);
    EXPECT_EQ(calls_, (std::vector<std::string>{"open Котёл.dfb", "open Насосная.lg"}));
    EXPECT_EQ(diagram_.marks, std::vector<std::string>{"element 302:7"});
    EXPECT_EQ(text_.marks, std::vector<std::string>{"line 11"});
    // Every position refreshes both panes, their values compared with the last ones.
    EXPECT_EQ(debugManager_.asked, (Requests{"pane 1:0", "auto 1:0", "pane 1:0", "auto 1:0", "pane 1:0", "auto 1:0"}));
}

// The diagram reads its values at the new place before it paints the mark there, so that the picture shows the
// values of the place it marks.
TEST_F(ProjectDebugSessionTest, TheDiagramReadsItsValuesBeforeItShowsThePlace) {
    Start();
    views_.clear();
    diagram_.views = &views_;
    debugManager_.Event(DebugEvents::CurrentFile, const_cast<char*>("Котёл.dfb"));
    for (const std::int32_t number : {7, 8}) {
        PositionEvent element{302, number};
        debugManager_.Event(DebugEvents::CurrentPosition, &element);
    }
    EXPECT_EQ(views_, (std::vector<std::string>{"values", "element 302:7", "values", "element 302:8"}));
}

// While the program runs on its own, the debugger waits only for the session's bookkeeping: the editors and the
// views follow the last place once the events have returned.
TEST_F(ProjectDebugSessionTest, ARunningProgramsPlaceIsShownOnceItsEventsHaveReturned) {
    manager_->SetHandMode(2);
    Start();
    ASSERT_TRUE(session_->RunProgram());
    debugManager_.asked.clear();
    calls_.clear();
    defers_ = true;
    for (const std::int32_t number : {5, 6, 7}) {
        debugManager_.Event(DebugEvents::CurrentFile, const_cast<char*>("Котёл.dfb"));
        PositionEvent element{302, number};
        debugManager_.Event(DebugEvents::CurrentPosition, &element);
        debugManager_.Event(DebugEvents::EndOfCycle, nullptr);
    }
    EXPECT_EQ(calls_, (std::vector<std::string>{"1 : 1000", "2 : 1000", "3 : 1000"}));
    EXPECT_TRUE(diagram_.marks.empty());
    EXPECT_TRUE(debugManager_.asked.empty());
    ASSERT_EQ(deferred_.size(), 1u);
    deferred_.front()();
    EXPECT_EQ(diagram_.marks, std::vector<std::string>{"element 302:7"});
    EXPECT_EQ(calls_.back(), "open Котёл.dfb");
    EXPECT_EQ(debugManager_.asked, (Requests{"pane 1:0", "auto 1:0"}));

    // Standing, the program's place is shown at once.
    session_->PauseDebug();
    PositionEvent element{302, 8};
    debugManager_.Event(DebugEvents::CurrentPosition, &element);
    EXPECT_EQ(diagram_.marks.back(), "element 302:8");
    EXPECT_EQ(deferred_.size(), 1u);
}

TEST_F(ProjectDebugSessionTest, AFileOutsideTheProjectEndsTheSession) {
    Start();
    debugManager_.Event(DebugEvents::CurrentFile, const_cast<char*>("Чужой.lg"));
    EXPECT_FALSE(session_->IsDebugging());
    EXPECT_EQ(output_.Texts().back(), "Файл 'Чужой.lg' отсутствует в текущем проекте. Отладка будет завершена.");
    EXPECT_EQ(debugManager_.asked, (Requests{"updater 5", "14:1", "pane 4", "pane 3"}));
    EXPECT_EQ(diagram_.marks, (std::vector<std::string>{"clear", "values cleared"}));
    EXPECT_EQ(calls_, (std::vector<std::string>{"editable", "edit bars"}));
}

// The open programs of a session: a text cannot be edited, a diagram's loops know their passes; when the session
// ends, the marks and the values shown go and the text can be edited again.
TEST_F(ProjectDebugSessionTest, OpenProgramsAreLockedAndLinkedForTheSessionAndGivenBackAfter) {
    ASSERT_TRUE(session_->RunProject());
    EXPECT_EQ(text_.marks, std::vector<std::string>{"locked"});
    EXPECT_EQ(diagram_.marks, std::vector<std::string>{"linked"});
    text_.marks.clear();
    diagram_.marks.clear();
    ASSERT_TRUE(session_->StopDebug());
    EXPECT_EQ(text_.marks, (std::vector<std::string>{"clear", "values cleared", "unlocked"}));
    EXPECT_EQ(diagram_.marks, (std::vector<std::string>{"clear", "values cleared"}));

    // A start that fails to run the programs gives them back at once.
    manager_->SetAutoStart(1);
    manager_->SetHandMode(2);
    debugManager_.refused = {DebugCommands::Run};
    text_.marks.clear();
    EXPECT_FALSE(session_->RunProject());
    EXPECT_EQ(text_.marks, (std::vector<std::string>{"locked", "clear", "values cleared", "unlocked"}));
}

// The counters the FOR loops of a diagram show, counted from the reports of the loops as the place of execution.
TEST_F(ProjectDebugSessionTest, ForLoopsCountTheirPassesFromThePositionsReported) {
    const struct {
        const char* name;
        std::vector<int> visits;
        std::vector<std::uint32_t> counters;
    } cases[] = {
        // A loop of 3 reported again and again counts 1, 2, 3, then 0 as it ends, and starts again.
        {"one loop", {1, 1, 1, 1, 1}, {1, 2, 3, 0, 1}},
        // An outer loop 1 of 3 and an inner loop 2 of 2, entered in turn: the one that was not reported last
        // goes on from its own counter.
        {"nested loops", {1, 2, 2, 1, 2, 2}, {1, 1, 2, 2, 0, 1}},
        // A report of an element of the kind that is no loop of the scheme changes nothing.
        {"no such loop", {9}, {}},
    };
    for (const auto& c : cases) {
        Start();
        diagram_.loops = {{1, {0, 3}}, {2, {0, 2}}};
        debugManager_.Event(DebugEvents::CurrentFile, const_cast<char*>("Котёл.dfb"));
        std::vector<std::uint32_t> shown;
        for (const int number : c.visits) {
            PositionEvent loop{308, number};
            debugManager_.Event(DebugEvents::CurrentPosition, &loop);
            if (diagram_.loops.contains(number))
                shown.push_back(diagram_.loops[number].counter);
        }
        EXPECT_EQ(shown, c.counters) << c.name;
        // Every end of a cycle sets them back to 0; the next report counts from there.
        debugManager_.Event(DebugEvents::EndOfCycle, nullptr);
        EXPECT_EQ(diagram_.loops[1].counter, 0u) << c.name;
        PositionEvent first{308, 1};
        debugManager_.Event(DebugEvents::CurrentPosition, &first);
        EXPECT_EQ(diagram_.loops[1].counter, 1u) << c.name;
        session_->StopDebug();
    }
}

// An end of a cycle sets back only the loops of each file that have been reported since the programs were loaded;
// a file without any is not touched.
TEST_F(ProjectDebugSessionTest, AnEndOfCycleSetsBackTheLoopsReportedOnly) {
    Start();
    diagram_.loops = {{1, {0, 3}}, {2, {0, 2}}, {3, {0, 2}}};
    debugManager_.Event(DebugEvents::EndOfCycle, nullptr);
    EXPECT_TRUE(diagram_.resets.empty());
    debugManager_.Event(DebugEvents::CurrentFile, const_cast<char*>("Котёл.dfb"));
    for (const std::int32_t number : {2, 1}) {
        PositionEvent loop{308, number};
        debugManager_.Event(DebugEvents::CurrentPosition, &loop);
        debugManager_.Event(DebugEvents::EndOfCycle, nullptr);
    }
    EXPECT_EQ(diagram_.resets, (std::vector<std::vector<std::int32_t>>{{2}, {2, 1}}));
    EXPECT_EQ(diagram_.loops[1].counter, 0u);
    EXPECT_EQ(diagram_.loops[2].counter, 0u);
    EXPECT_TRUE(text_.resets.empty());
}

// A breakpoint the debugger refuses during a session: the diagram drops its mark, a text keeps it disabled.
TEST_F(ProjectDebugSessionTest, ARefusedBreakpointIsShownByItsDocument) {
    Start();
    debugManager_.refused = {DebugCommands::InsertBreakPoint};
    diagram_.toggled = {0, 302, 7, 0, 1, 0};
    active_ = &diagram_;
    session_->ToggleBreakpoint();
    EXPECT_TRUE(diagram_.GetBreakpoints().empty());
    text_.toggled = {4, 0, 0, 0, 1, 0};
    active_ = &text_;
    session_->ToggleBreakpoint();
    ASSERT_EQ(text_.GetBreakpoints().size(), 1u);
    EXPECT_EQ(text_.GetBreakpoints()[0].state, 0);
    EXPECT_EQ(debugManager_.asked, (Requests{"50:Котёл.dfb:302:7:0", "50:Насосная.lg:4:0:0"}));
}

// The debugger asks to end the session from inside one of its calls (a controller that cannot be reached again):
// the session ends once that call has returned, and once only.
TEST_F(ProjectDebugSessionTest, TheDebuggersAskToEndIsDoneAfterItsCall) {
    Start();
    defers_ = true;
    std::uint8_t nothing = 0;
    debugManager_.Event(DebugEvents::ControllerRefused, &nothing);
    debugManager_.Event(DebugEvents::ControllerRefused, &nothing);
    EXPECT_TRUE(session_->IsDebugging());
    EXPECT_TRUE(debugManager_.asked.empty());
    for (const auto& work : std::exchange(deferred_, {}))
        work();
    EXPECT_FALSE(session_->IsDebugging());
    Requests asked = debugManager_.asked;
    std::erase_if(asked, [](const std::string& request) { return request == "pane 4" || request == "pane 3"; });
    EXPECT_EQ(asked, (Requests{"updater 5", "14:1"}));
    EXPECT_EQ(text_.marks, (std::vector<std::string>{"clear", "values cleared", "unlocked"}));
}

TEST_F(ProjectDebugSessionTest, TheExchangeModeIsSentWhileDebugging) {
    session_->SetWriteToDb(true);
    EXPECT_TRUE(debugManager_.asked.empty());
    Start();
    session_->SetExchangeAfterStep(false);
    session_->SetWriteToDb(false);
    session_->SetWriteToDb(true);
    session_->SetExchangeAfterStep(true);
    EXPECT_EQ(debugManager_.asked, (Requests{"35:2", "35:0", "35:2", "35:1"}));
}

TEST_F(ProjectDebugSessionTest, TheEventProtocolModeIsSentAndKept) {
    EXPECT_EQ(session_->GetRollingOutputMode(), 1);
    Start();
    session_->SetRollingOutputMode(2);
    EXPECT_EQ(session_->GetRollingOutputMode(), 2);
    session_->SetRollingOutputMode(1);
    EXPECT_EQ(session_->GetRollingOutputMode(), 1);
    EXPECT_EQ(debugManager_.asked, (Requests{"9d:2", "9d:1"}));
    EXPECT_EQ(commandUpdates_, 2);
}

} // namespace

} // namespace studio
