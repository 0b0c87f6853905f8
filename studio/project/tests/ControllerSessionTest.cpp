// Programming the controller and starting a session on it, against the recording debug manager; and the decisions
// behind them: the program limits, the channel's files and whether the code files are stale.

#include "DebugSessionFixture.h"
#include "studio/project/ControllerPrograms.h"

#include <filesystem>

namespace studio {

namespace {

using namespace debug_session_test;
using namespace std::chrono_literals;

// Comes to 0x02020003. It differs from the target the base fixture sets only in the low half, 3
// here against 4 there; with it a whole-project load stops at five programs.
constexpr std::uint32_t ControllerTarget = 3 | (0x0202u << 16);
// ChannelFolder writes all five, so a folder it makes counts as one that holds a controller
// database. A path whose folder has none of them leads to the question about the database.
const std::vector<std::string> ChannelFiles = {"an_input.dat", "an_out.dat", "dis_fv.dat", "dis_out.dat",
                                               "hand_inp.dat"};

// Adds a controller target and a mark for loading to the base fixture. Only "Насосная" is marked,
// which separates the two commands under test: ProgramController sends the marked program alone,
// while UpdateControllerPrograms with no name sends "Насосная" and "Котёл".
class ControllerSessionTest : public ProjectDebugSessionTest {
protected:
    // The base SetUp has to run first, because it sets its own target code, which is replaced
    // here, and builds the units that the loop below marks.
    void SetUp() override {
        ProjectDebugSessionTest::SetUp();
        manager_->SetTargetCode(ControllerTarget, 13);
        manager_->SetControllerIp("127.0.0.1");
        for (const auto& unit : manager_->GetModel().GetUnits())
            unit->loadToStationBase = unit->name == "Насосная" ? 1 : 0;
    }

    // Returns the full path, not the name, so the result can go straight to SetDbPath or be
    // compared with the folder the debug manager was given. Calling it again for the same name is
    // harmless: the folder may exist already and the files are rewritten.
    std::string ChannelFolder(const std::string& name) {
        std::filesystem::create_directories(Path(name));
        for (const std::string& file : ChannelFiles)
            WriteFile(name + "/" + file, "x");
        return Path(name);
    }

    // Numbering starts at 0 on each call. AddPrograms(3) adds П0 to П2; a later AddPrograms(4)
    // names those three again, and only П3 is a new name.
    void AddPrograms(int count) {
        for (int i = 0; i < count; ++i) {
            const std::string name = "П" + std::to_string(i);
            WriteFile(name + ".lg", "Программа " + name + "\n");
            manager_->AddFileEntry(name + ".lg", {debug_session_test::TextDocument, FrameState::Program, 0});
        }
        // One rebuild after the loop is enough, since the units are looked at only once all the
        // entries are in.
        manager_->GetModel().RebuildUnits(0);
    }
};

// The same IDE where the SCADA system is not installed.
class StandaloneControllerSessionTest : public ControllerSessionTest {
protected:
    // The flag is set before the base SetUp so that it already holds while the rest of the fixture
    // is being built.
    void SetUp() override {
        standalone_ = true;
        ControllerSessionTest::SetUp();
    }
};

// Starts a local session and then one on the controller; the database computers the debugger was given.
std::vector<std::string> DatabaseComputersOfBothSessions(CProjectManager& manager, ProjectDebugSession& session,
                                                         RecordingDebugManager& debugManager) {
    // The recording manager keeps only the address of the last opening, so each one is read right
    // after its start and before the next session can replace it. Automatic program update is
    // switched on for the second start because no answer to a question is scripted here.
    std::vector<std::string> given;
    manager.SetDbIp("10.1.2.3");
    manager.SetDbPort(5100);
    EXPECT_TRUE(session.RunProject());
    given.push_back(debugManager.databaseAddress);
    session.StopDebug();
    manager.SetRemoteDebug(1);
    manager.SetDebugAutoProgUpdate(1);
    EXPECT_TRUE(session.RunProject());
    given.push_back(debugManager.databaseAddress);
    session.StopDebug();
    return given;
}

// The address and port stored in the project reach the debugger joined by a colon, and the session
// on the controller gets the same pair as the local one.
TEST_F(ControllerSessionTest, TheDebuggerIsGivenTheProjectsDatabaseComputer) {
    manager_->SetDbPath(ChannelFolder("KANAL.1"));
    EXPECT_EQ(DatabaseComputersOfBothSessions(*manager_, *session_, debugManager_),
              (std::vector<std::string>{"10.1.2.3:5100", "10.1.2.3:5100"}));
}

// The helper stores the same project address as in the test above, yet neither session passes it
// on: without the SCADA system the local server and port 4000 take its place.
TEST_F(StandaloneControllerSessionTest, WithoutTheScadaSystemTheDebuggerIsGivenThisComputersServer) {
    manager_->SetDbPath(ChannelFolder("KANAL.1"));
    EXPECT_EQ(DatabaseComputersOfBothSessions(*manager_, *session_, debugManager_),
              (std::vector<std::string>{"127.0.0.1:4000", "127.0.0.1:4000"}));
}

// Each program loaded is named in the output; a failure says so after whatever was done.
TEST_F(ControllerSessionTest, ProgrammingSendsWhatTheDialogChose) {
    const std::string loaded = "Загружена программа Насосная";
    const std::string failed = "Программирование контроллера не выполнено";
    // In the expected requests the part before the colon is the code's low byte in hex. Each row
    // begins with the connection "5:0" and ends with "14:0", even after a refusal, so the closing
    // request must be sent on every path; "13" appears only when nothing was refused. With
    // programs alone the load is "12:1:1", reload and start both set; when the database follows it
    // is "12:0:0", and "6" comes after it.
    const struct {
        const char* name;
        // The three flags are programs, database and run-time environment, in that order. {1, 1,
        // 1} brings no "7:2": the separate initialisation is requested in the {0, 0, 1} rows,
        // where no database is loaded.
        ControllerProgrammingChoice choice;
        // The answer to request "11", whether the controller already holds the listed programs.
        // With 1 the load "12" is left out and the output says so.
        std::int32_t loaded;
        bool channel;
        // Whole message codes, not the low bytes seen in the expected requests, because the
        // manager compares the complete code.
        std::set<std::uint32_t> refused;
        Requests expected;
        std::vector<std::string> output;
    } cases[] = {
        {"programs alone start at once",
         {1, 0, 0},
         0,
         false,
         {},
         {"5:0", "9", "10:Насосная.out", "11", "12:1:1", "13", "14:0"},
         {loaded}},
        {"programs with the database wait for it",
         {1, 1, 1},
         0,
         true,
         {},
         {"5:0", "9", "10:Насосная.out", "11", "12:0:0", "6", "13", "14:0"},
         {loaded}},
        {"programs the controller holds are not loaded again",
         {1, 0, 0},
         1,
         false,
         {},
         {"5:0", "9", "10:Насосная.out", "11", "13", "14:0"},
         {"Программа Насосная уже загружена в контроллер"}},
        {"the run-time environment alone", {0, 0, 1}, 0, false, {}, {"5:0", "7:2", "13", "14:0"}, {}},
        {"a refused connection abandons the rest",
         {1, 1, 1},
         0,
         true,
         {DebugCommands::ConnectController},
         {"5:0", "14:0"},
         {failed}},
        {"a refused code file abandons the rest",
         {1, 1, 1},
         0,
         true,
         {DebugCommands::AppendProgramToLoadList},
         {"5:0", "9", "10:Насосная.out", "14:0"},
         {failed}},
        {"a refused program load abandons the rest",
         {1, 1, 1},
         0,
         true,
         {DebugCommands::LoadProgramList},
         {"5:0", "9", "10:Насосная.out", "11", "12:0:0", "14:0"},
         {failed}},
        {"a refused database fails",
         {1, 1, 1},
         0,
         true,
         {DebugCommands::LoadSystemDb},
         {"5:0", "9", "10:Насосная.out", "11", "12:0:0", "6", "14:0"},
         {loaded, failed}},
        {"a refused run-time initialisation fails",
         {0, 0, 1},
         0,
         false,
         {DebugCommands::InitControllerRte},
         {"5:0", "7:2", "14:0"},
         {failed}},
    };
    // One session and one manager serve all the rows, so whatever a row records or scripts is
    // reset before the command runs. The database path is set back to empty as well; otherwise a
    // row without a channel would inherit the folder of the row before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        debugManager_.asked.clear();
        output_.lines.clear();
        debugManager_.loaded = c.loaded;
        debugManager_.refused = c.refused;
        manager_->SetDbPath(c.channel ? ChannelFolder("KANAL.1") : "");
        programmingChoice_ = c.choice;
        session_->ProgramController();
        EXPECT_EQ(debugManager_.asked, c.expected);
        EXPECT_EQ(output_.Texts(), c.output);
    }
}

// The stored settings 1, 0, 1 open the dialog as "programming 101". Confirming 0, 0, 0 stores them
// and marks the project modified, but no request goes out, not even a connection.
TEST_F(ControllerSessionTest, ProgrammingStoresTheChoicesAndSendsNothingWhenNoneIsMade) {
    manager_->SetContrAutoProgUpdate(1);
    manager_->SetControllerDbUpdate(0);
    manager_->SetContrRunEnvInit(1);
    // Cleared after the setters, so that the flag checked below can only have been raised by the
    // command itself.
    manager_->SetModified(false);
    programmingChoice_ = ControllerProgrammingChoice{0, 0, 0};
    session_->ProgramController();
    EXPECT_EQ(calls_, std::vector<std::string>{"programming 101"});
    EXPECT_TRUE(debugManager_.asked.empty());
    EXPECT_TRUE(manager_->IsModified());
    EXPECT_EQ(manager_->Values().contrAutoProgUpdate, 0);

    calls_.clear();
    // An empty optional makes the dialog report a cancel. It still opens with the zeros stored by
    // the first run, and the project stays unmodified.
    programmingChoice_.reset();
    manager_->SetModified(false);
    session_->ProgramController();
    EXPECT_EQ(calls_, std::vector<std::string>{"programming 000"});
    EXPECT_FALSE(manager_->IsModified());
}

// Staleness is judged by file times: a source newer than its code file calls for translation. The
// source is an hour old and the code is new, so the first run translates nothing. "Котёл" has no
// code file at all, which does not matter here because it is not marked for loading.
TEST_F(ControllerSessionTest, ProgrammingTranslatesStaleCodeFirst) {
    WriteFile("Насосная.out", "x");
    const auto old = std::filesystem::file_time_type::clock::now() - 1h;
    std::filesystem::last_write_time(Path("Насосная.lg"), old);
    WriteFile("Котёл.dfb", "x");
    std::filesystem::last_write_time(Path("Котёл.dfb"), old);
    programmingChoice_ = ControllerProgrammingChoice{1, 0, 0};
    session_->ProgramController();
    EXPECT_EQ(calls_, std::vector<std::string>{"programming 000"}) << "the marked program's code is fresh";

    calls_.clear();
    debugManager_.asked.clear();
    output_.lines.clear();
    // Now the code is two hours old and the source one, so translation is due. It is scripted to
    // fail, and the command ends before it connects and without the failure line in the output.
    std::filesystem::last_write_time(Path("Насосная.out"), old - 1h);
    translates_ = false;
    session_->ProgramController();
    EXPECT_EQ(calls_, (std::vector<std::string>{"programming 100", "translate"}));
    EXPECT_TRUE(debugManager_.asked.empty()) << "a failed translation ends the command";
    EXPECT_TRUE(output_.Texts().empty());
}

// A "No" or a cancelled property sheet drops the database but not the command: the connection is
// still made and closed in the normal way, with no failure text. After a "Yes" the sheet opens
// again until the chosen folder holds the data, without repeating the question.
TEST_F(ControllerSessionTest, AMissingControllerDatabaseIsAskedFor) {
    const std::string channel = ChannelFolder("KANAL.2");
    const struct {
        const char* name;
        std::string path;
        // Taken one for each question; once they run out the answer is No.
        std::vector<bool> answers;
        // One path for each time the property sheet is confirmed; when none is left the sheet
        // counts as cancelled. In the third row the first path has no data, so "properties" is
        // recorded twice before request "6" loads the database.
        std::vector<std::string> paths;
        std::vector<std::string> calls;
        Requests expected;
    } cases[] = {
        {"no path, No", "", {false}, {}, {"ask Не задан путь к БД контроллера."}, {"5:0", "13", "14:0"}},
        {"a folder without data, No",
         Path("пусто"),
         {false},
         {},
         {"ask В каталоге '" + Path("пусто") + "'"},
         {"5:0", "13", "14:0"}},
        {"the property sheet sets the channel at the second try",
         "",
         {true},
         {Path("пусто"), channel},
         {"ask Не задан путь к БД контроллера.", "properties", "properties"},
         {"5:0", "6", "13", "14:0"}},
        {"the property sheet cancelled",
         "",
         {true},
         {},
         {"ask Не задан путь к БД контроллера.", "properties"},
         {"5:0", "13", "14:0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        debugManager_.asked.clear();
        output_.lines.clear();
        manager_->SetDbPath(c.path);
        answers_ = c.answers;
        channelPaths_ = c.paths;
        programmingChoice_ = ControllerProgrammingChoice{0, 1, 1};
        session_->ProgramController();
        // The first record is the programming dialog. Its digits depend on what the previous row
        // stored, 000 at first and 011 afterwards, so it is dropped and only the questions and
        // sheets are compared.
        calls_.erase(calls_.begin());
        EXPECT_EQ(calls_, c.calls);
        EXPECT_EQ(debugManager_.asked, c.expected);
        EXPECT_TRUE(output_.Texts().empty());
        calls_.clear();
    }
}

// The project stores its controller database's folder as the engineer typed it; a relative one lies in the
// project's folder, wherever the IDE was started.
TEST_F(ControllerSessionTest, ARelativeDatabaseFolderIsTheProjectsOwn) {
    // The folder is created under the project's folder, but only its bare name is stored. The
    // request must then carry the full path; a lookup from the working directory would not find
    // the files.
    const std::string channel = ChannelFolder("KANAL.2");
    manager_->SetDbPath("KANAL.2");
    programmingChoice_ = ControllerProgrammingChoice{0, 1, 0};
    session_->ProgramController();
    EXPECT_EQ(debugManager_.asked, (Requests{"5:0", "6", "13", "14:0"}));
    EXPECT_EQ(debugManager_.databaseFolder, channel);
}

// With the stop setting at 1 the program list is checked first, and programs already held lead to
// a question, except in real-time mode. With 0 the controller gets "8:2" and "47" before the list,
// and differing programs are loaded after a choice or, with automatic update, without one.
TEST_F(ControllerSessionTest, StartingOnTheControllerBringsItsProgramsUpToDate) {
    manager_->SetRemoteDebug(1);
    manager_->SetDbPath(ChannelFolder("KANAL.1"));
    // These three follow every successful start, so they are kept out of the rows and appended
    // only where the start is expected to succeed.
    const Requests prepare = {"7:2", "70:500", "71:1000"};
    const struct {
        const char* name;
        std::int32_t contrStop;
        std::int32_t autoUpdate;
        std::int32_t handMode;
        std::int32_t loaded;
        std::vector<bool> answers;
        // An empty optional and an empty list differ: {} means that no choice is scripted, as in
        // the rows that never open the dialog, while a list without names is an answer that
        // selects nothing and ends the start with "14:1".
        std::optional<std::vector<std::string>> chosen;
        bool started;
        // Where the user picks only "Котёл", the list is built twice: once with both programs for
        // the comparison and again with the chosen one before "12:1:0". Automatic update loads the
        // first list as it is.
        Requests expected;
        std::vector<std::string> asked;
    } cases[] = {
        {"running programs stopped on request",
         1,
         0,
         DebugModes::Manual,
         1,
         {true},
         {},
         true,
         {"5:1", "9", "10:Насосная.out", "10:Котёл.out", "11", "47", "8:1", "3:0"},
         {"ask На контроллере обнаружены "
          "работающие программы."}},
        {"running programs left alone",
         1,
         0,
         DebugModes::Automatic,
         1,
         {false},
         {},
         false,
         {"5:1", "9", "10:Насосная.out", "10:Котёл.out", "11", "14:1"},
         {"ask На контроллере обнаружены работающие программы."}},
        {"real-time mode asks nothing",
         1,
         0,
         DebugModes::RealTime,
         1,
         {},
         {},
         true,
         {"5:1", "9", "10:Насосная.out", "10:Котёл.out", "11", "47", "8:1", "3:0"},
         {}},
        {"the user chooses the programs to load",
         0,
         0,
         DebugModes::Manual,
         0,
         {true},
         std::vector<std::string>{"Котёл"},
         true,
         {"5:1", "8:2", "47", "9", "10:Насосная.out", "10:Котёл.out", "11", "9", "10:Котёл.out", "12:1:0", "47", "3:0"},
         {"ask Программы контроллера отличаются от программ проекта", "choose ''"}},
        {"no program chosen ends the start",
         0,
         0,
         DebugModes::Manual,
         0,
         {true},
         std::vector<std::string>{},
         false,
         {"5:1", "8:2", "47", "9", "10:Насосная.out", "10:Котёл.out", "11", "14:1"},
         {"ask Программы контроллера отличаются от программ проекта", "choose ''"}},
        {"automatic update loads them all",
         0,
         1,
         DebugModes::Manual,
         0,
         {},
         {},
         true,
         {"5:1", "8:2", "47", "9", "10:Насосная.out", "10:Котёл.out", "11", "12:1:0", "47", "3:0"},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        debugManager_.asked.clear();
        calls_.clear();
        manager_->SetDebugContrStop(c.contrStop);
        manager_->SetDebugAutoProgUpdate(c.autoUpdate);
        manager_->ChooseHandMode(c.handMode);
        debugManager_.loaded = c.loaded;
        answers_ = c.answers;
        chosenPrograms_ = c.chosen;
        // An empty program name stands for the whole project. The method is called directly, so
        // loading into the debugger, breakpoints and the run do not appear among the requests.
        EXPECT_EQ(session_->UpdateControllerPrograms({}), c.started);
        Requests expected = c.expected;
        if (c.started)
            expected.insert(expected.end(), prepare.begin(), prepare.end());
        EXPECT_EQ(debugManager_.asked, expected);
        // Only questions and the program choice matter to these rows, so other recorded calls are
        // filtered out before the comparison.
        std::vector<std::string> asked;
        std::ranges::copy_if(calls_, std::back_inserter(asked), [](const std::string& call) {
            return call.starts_with("ask") || call.starts_with("choose");
        });
        EXPECT_EQ(asked, c.asked);
    }
}

// Two programs from the fixture and three added make five, which is accepted: the start gets as
// far as the connection. That is refused on purpose, so the test needs neither a database nor code
// files. Unlike programming, this path sends no closing request after a refused connection.
TEST_F(ControllerSessionTest, AWholeProjectStartLoadsAtMostFivePrograms) {
    manager_->SetRemoteDebug(1);
    manager_->SetDebugAutoProgUpdate(1);
    AddPrograms(3);
    debugManager_.refused = {DebugCommands::ConnectController};
    EXPECT_FALSE(session_->UpdateControllerPrograms({}));
    EXPECT_EQ(debugManager_.asked, Requests{"5:1"});
    EXPECT_TRUE(calls_.empty());

    // One new program makes six. The limit is checked before the controller is contacted, so there
    // is a warning and not a single request.
    AddPrograms(4);
    debugManager_.asked.clear();
    EXPECT_FALSE(session_->UpdateControllerPrograms({}));
    EXPECT_TRUE(debugManager_.asked.empty());
    EXPECT_EQ(calls_, std::vector<std::string>{"warn Количество выбранных программ превышает допустимое"});
}

// The code files are newer than both sources from the beginning, so the first translation comes
// from the changed target alone. The scripted translation writes no files; the second start
// translates nothing because the target no longer counts as changed.
TEST_F(ControllerSessionTest, RunningTheProjectOnTheControllerTranslatesOnlyStaleCode) {
    manager_->SetRemoteDebug(1);
    manager_->SetDebugAutoProgUpdate(1);
    manager_->SetDbPath(ChannelFolder("KANAL.1"));
    WriteFile("Котёл.dfb", "x");
    const auto old = std::filesystem::file_time_type::clock::now() - 1h;
    for (const char* file : {"Насосная.lg", "Котёл.dfb"})
        std::filesystem::last_write_time(Path(file), old);
    WriteFile("Насосная.out", "x");
    WriteFile("Котёл.out", "x");
    // Runs a complete session and tells whether translation was the first thing it did. The
    // records are cleared on entry, so calls of an earlier run cannot be mistaken for this one's,
    // and the session is stopped so that the next start begins afresh.
    const auto translated = [this] {
        calls_.clear();
        EXPECT_TRUE(session_->RunProject());
        EXPECT_TRUE(session_->IsDebugging());
        session_->StopDebug();
        return !calls_.empty() && calls_.front() == "translate";
    };
    EXPECT_TRUE(translated()) << "a changed target";
    EXPECT_FALSE(translated());
    EXPECT_FALSE(controller_programs::IsTranslationNeeded(*manager_, {}));

    // One program translated alone leaves the other's code older than its source.
    std::filesystem::last_write_time(Path("Котёл.out"), old - 1h);
    // Asked by name, each program is judged on its own: "Котёл" has code an hour older than its
    // source, "Насосная" does not. A whole start translates as soon as one of them is stale.
    EXPECT_TRUE(controller_programs::IsTranslationNeeded(*manager_, "Котёл"));
    EXPECT_FALSE(controller_programs::IsTranslationNeeded(*manager_, "Насосная"));
    EXPECT_TRUE(translated());

    // A minute newer than the source is enough to count as fresh again, which gives the next two
    // checks a clean starting point.
    std::filesystem::last_write_time(Path("Котёл.out"), old + 1min);
    EXPECT_FALSE(controller_programs::IsTranslationNeeded(*manager_, {}));
    diagram_.SetModifiedFlag(true);
    EXPECT_TRUE(controller_programs::IsTranslationNeeded(*manager_, {})) << "an unsaved document";
    // The flag goes back first; otherwise the unsaved diagram would hide whether the removed code
    // file is noticed.
    diagram_.SetModifiedFlag(false);
    std::filesystem::remove(Path("Насосная.out"));
    EXPECT_TRUE(controller_programs::IsTranslationNeeded(*manager_, {})) << "a missing code file";
}

// After the controller is prepared the session goes on as a local one: the programs are loaded, restarted and run
// by mode when "AutoStart" is set; stopping ends the controller's debug mode before the debugger goes.
TEST_F(ControllerSessionTest, AStartOnTheControllerRunsByModeAndTheStopEndsItsDebugMode) {
    // Automatic update and the scripted answers keep the start free of dialogs that would end it.
    manager_->SetRemoteDebug(1);
    manager_->SetDebugAutoProgUpdate(1);
    manager_->SetDbPath(ChannelFolder("KANAL.1"));
    manager_->ChooseHandMode(DebugModes::Automatic);
    // The base fixture writes only the text program's source, so the diagram needs a file of its
    // own here.
    WriteFile("Котёл.dfb", "x");
    const Requests loadList = {"9", "10:Насосная.out", "10:Котёл.out", "11"};
    // One restart and one insertion of each breakpoint: the start on the controller leaves both to the session.
    text_.SetBreakpoints({{4, 0, 0, 0, 1, 0}});
    // The order matters: both programs are loaded ("20"), then restarted ("40"), and only then is
    // the breakpoint inserted ("50"), with type 4, number 0 and flag 0.
    const Requests prepared = {"3:0",         "7:2",      "70:500", "71:1000",
                               "20:Насосная", "20:Котёл", "40",     "50:Насосная.lg:4:0:0"};
    // Joins the pieces in the order given, so the rows can share the long common stretches and
    // show only where they differ.
    const auto join = [](std::initializer_list<Requests> parts) {
        Requests joined;
        for (const Requests& part : parts)
            joined.insert(joined.end(), part.begin(), part.end());
        return joined;
    };
    // AutoStart adds the run "46:3" before the "pane" and "auto" requests and a "47" when the
    // session is stopped. A controller with its programs stopped on request skips the load "12",
    // and its end is marked "8:3" where the other rows have "8:4". In each row "14:1" comes last,
    // after the debug mode has been ended.
    const struct {
        const char* name;
        std::int32_t autoStart;
        std::int32_t contrStop;
        bool running;
        Requests expected;
    } cases[] = {
        {"without AutoStart nothing runs", 0, 0, false,
         join({{"5:1", "8:2", "47"},
               loadList,
               {"12:1:0", "47"},
               prepared,
               {"pane 1:1", "auto 1:1", "updater 5", "8:4", "14:1"}})},
        {"AutoStart runs by mode", 1, 0, true,
         join({{"5:1", "8:2", "47"},
               loadList,
               {"12:1:0", "47"},
               prepared,
               {"46:3", "pane 1:1", "auto 1:1", "47", "updater 5", "8:4", "14:1"}})},
        {"a stopped controller stays stopped", 1, 1, true,
         join({{"5:1"},
               loadList,
               {"47", "8:1"},
               prepared,
               {"46:3", "pane 1:1", "auto 1:1", "47", "updater 5", "8:3", "14:1"}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        manager_->SetAutoStart(c.autoStart);
        manager_->SetDebugContrStop(c.contrStop);
        debugManager_.asked.clear();
        // The stop setting doubles as the controller's answer: in the last row it already holds
        // the programs, so the question about stopping them comes up and the scripted Yes lets the
        // start go on.
        debugManager_.loaded = c.contrStop;
        answers_ = {true};
        // A fatal check, since the running state and the stop mean nothing without a started
        // session.
        ASSERT_TRUE(session_->RunProject());
        EXPECT_EQ(session_->IsRunning(), c.running);
        session_->StopDebug();
        Requests asked = debugManager_.asked;
        // These two pane requests are not part of what is tested, so they are taken out wherever
        // they occur; "pane 1:1" stays and is compared in its place.
        std::erase_if(asked, [](const std::string& request) { return request == "pane 4" || request == "pane 3"; });
        EXPECT_EQ(asked, c.expected);
    }
}

// Programming and updating have separate limits that agree for the known versions: 5 for 3, 7 and
// 8, and 32760 for 9 and 13. An unlisted version such as 99 still has a programming limit but no
// update limit, so callers must handle the empty optional.
TEST(ControllerProgramsTest, TheTargetLimitsHowManyProgramsOneLoadTakes) {
    const struct {
        std::uint32_t version;
        int programming;
        std::optional<int> update;
    } cases[] = {
        {7, 5, 5}, {8, 5, 5}, {9, 32760, 32760}, {13, 32760, 32760}, {3, 5, 5}, {99, 32760, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        EXPECT_EQ(controller_programs::ProgrammingLimit(c.version), c.programming);
        EXPECT_EQ(controller_programs::UpdateLimit(c.version), c.update);
    }
}

} // namespace

} // namespace studio
