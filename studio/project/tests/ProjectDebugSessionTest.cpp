// The project's debugging session against a debug manager that records the requests it gets and answers them as
// scripted, with documents that record the marks they are asked to show.

#include "studio/project/ProjectDebugSession.h"

#include "ProjectFixture.h"
#include "RecordingOutput.h"
#include "studio/debugging/DebugCommands.h"
#include "studio/shell/documents/CProgramDoc.h"
#include "studio/shell/mediator/Mediator.h"

#include <set>

namespace studio {

namespace {

using Requests = std::vector<std::string>;

constexpr std::int32_t TextDocument = 32;
constexpr std::int32_t DiagramDocument = 16;

// Records each request as its code's low bytes in hex ("46:3" with the run mode) and answers success unless the
// code is in `refused`.
class RecordingDebugManager : public mediator::MAbonent {
public:
    bool OnMediatorMessage(mediator::MediatorMessage& message) override {
        if ((message.code >> 28) != 1 && (message.code >> 28) != 4 && (message.code >> 28) != 5 &&
            (message.code >> 28) != 6)
            return false;
        char code[8];
        std::snprintf(code, sizeof code, "%x", message.code & 0xFF);
        std::string entry = std::string((message.code >> 28) == 1   ? ""
                                        : (message.code >> 28) == 4 ? "pane "
                                        : (message.code >> 28) == 5 ? "updater "
                                                                    : "auto ") +
                            code;
        const bool ok = !refused.contains(message.code);
        switch (message.code) {
        case DebugCommands::OpenServerDb:
        case DebugCommands::Restart:
        case DebugCommands::StepOver:
        case DebugCommands::RunCycle:
            *static_cast<std::int32_t*>(message.data) = ok ? 1 : 0;
            break;
        case DebugCommands::Load: {
            auto& request = *static_cast<ProgramRequest*>(message.data);
            entry += ":" + std::filesystem::path(request.file).filename().string();
            request.result = ok ? 1 : 0;
            break;
        }
        case DebugCommands::Run: {
            auto& request = *static_cast<RunRequest*>(message.data);
            entry += ":" + std::to_string(request.mode);
            request.result = ok ? 1 : 0;
            if (pauseOnRun) {
                asked.push_back(entry);
                std::uint8_t nothing = 0;
                Event(DebugEvents::Paused, &nothing);
                return true;
            }
            break;
        }
        case DebugCommands::InsertBreakPoint:
        case DebugCommands::RemoveBreakPoint: {
            auto& request = *static_cast<BreakPointRequest*>(message.data);
            entry += ":" + std::string(request.file) + ":" + std::to_string(request.type) + ":" +
                     std::to_string(request.number) + ":" + std::to_string(request.flag);
            if (message.code == DebugCommands::InsertBreakPoint)
                request.flag = ok ? 1 : 0;
            break;
        }
        case 0x40000001:
        case 0x60000001:
        case DebugCommands::SetExchangeMode:
        case DebugCommands::RemoveAllBreakPoints:
        case DebugCommands::SetStepTime:
        case DebugCommands::SetCycleTime:
            entry += ":" + std::to_string(*static_cast<std::int32_t*>(message.data));
            break;
        default:
            break;
        }
        asked.push_back(entry);
        return true;
    }

    // An event of the debugger, as the debug manager sends it to the IDE.
    void Event(std::uint32_t code, void* data) {
        mediator::MediatorMessage message(code, data, mediator::MediatorMessage::BroadcastRequest);
        Send(message);
    }

    Requests asked;
    std::set<std::uint32_t> refused;
    // The debugger stops at a breakpoint on the first step of a run, before the run request returns.
    bool pauseOnRun = false;
};

// A document that keeps its breakpoints as the editors do and records the marks of execution.
class RecordingDocument : public CProgramDoc {
public:
    bool Show() override { return true; }
    bool Open(const std::string&, bool) override { return true; }
    bool Save(int) override { return true; }
    bool SaveAs(const std::string&) override { return true; }
    bool CloseWindow(const FrameState&) override { return true; }
    void ActivateFrame() override {}
    void ToggleBreakpoint() override {
        changes_ = {toggled};
        breakpoints_.push_back(toggled);
    }
    void ShowLinePosition(int line, bool) override { marks.push_back("line " + std::to_string(line)); }
    void ShowPosition(int kind, int id, bool) override {
        marks.push_back("element " + std::to_string(kind) + ":" + std::to_string(id));
    }
    void ClearPosition() override { marks.push_back("clear"); }

    BreakpointEntry toggled;
    std::vector<std::string> marks;
};

class ProjectDebugSessionTest : public ProjectFixture {
protected:
    void SetUp() override {
        ProjectFixture::SetUp();
        mediator_.RegisterThread();
        mediator_.Subscribe(debugManager_);
        ASSERT_TRUE(manager_->SetProjectFilePath(Path("p.fbp")));
        manager_->SetTargetCode(4 | (0x0202u << 16), 13);
        manager_->AddFileEntry("Насосная.lg", {TextDocument, FrameState::Program, 0});
        manager_->AddFileEntry("Котёл.dfb", {DiagramDocument, FrameState::Program, 0});
        text_.SetPathName(Path("Насосная.lg"));
        text_.SetFrameState({TextDocument, FrameState::Program, 0});
        diagram_.SetPathName(Path("Котёл.dfb"));
        diagram_.SetFrameState({DiagramDocument, FrameState::Program, 0});
        manager_->GetModel().SetFileDocument("Насосная.lg", &text_);
        manager_->GetModel().SetFileDocument("Котёл.dfb", &diagram_);
        WriteFile("Насосная.lg", "Программа Насосная\n");
        manager_->GetModel().RebuildUnits(0);

        DebugSessionServices services;
        services.translateProject = [this] {
            calls_.push_back("translate");
            return true;
        };
        services.activeDocument = [this] { return active_; };
        services.openDocument = [this](const std::string& file) {
            calls_.push_back("open " + file);
            return manager_->GetModel().GetFileEntry(file)->document;
        };
        services.setDebugToolbars = [this](bool debugging) {
            calls_.push_back(debugging ? "debug bars" : "edit bars");
        };
        services.showCycleCounter = [this](int done, int total) {
            calls_.push_back(std::to_string(done) + " : " + std::to_string(total));
        };
        services.enableValueEditing = [this](bool enable) { calls_.push_back(enable ? "editable" : "read-only"); };
        services.commandsChanged = [this] { ++commandUpdates_; };
        session_ = std::make_unique<ProjectDebugSession>(*manager_, output_, services, mediator_);
    }
    void TearDown() override {
        session_.reset();
        mediator_.Unsubscribe(debugManager_);
        mediator_.UnregisterThread();
        ProjectFixture::TearDown();
    }

    void Start() {
        ASSERT_TRUE(session_->RunProject());
        debugManager_.asked.clear();
        calls_.clear();
    }

    mediator::Mediator mediator_;
    RecordingDebugManager debugManager_;
    RecordingOutput output_;
    RecordingDocument text_;
    RecordingDocument diagram_;
    CProgramDoc* active_ = nullptr;
    std::unique_ptr<ProjectDebugSession> session_;
    std::vector<std::string> calls_;
    int commandUpdates_ = 0;
};

TEST_F(ProjectDebugSessionTest, RunningTheProjectStartsTheLocalDebuggerAndLoadsEveryProgram) {
    text_.toggled = {3, 0, 0, 0, 1, 0};
    active_ = &text_;
    session_->ToggleBreakpoint();
    ASSERT_TRUE(session_->RunProject());
    EXPECT_TRUE(session_->IsDebugging());
    EXPECT_FALSE(session_->IsRunning());
    EXPECT_EQ(debugManager_.asked, (Requests{"4", "70:500", "71:1000", "20:Насосная", "20:Котёл", "40",
                                             "50:Насосная.lg:3:0:0", "pane 1:1", "auto 1:1"}));
    EXPECT_EQ(calls_, (std::vector<std::string>{"translate", "0 : 1000", "editable", "debug bars"}));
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
    // The menu follows the pause as well as the run.
    EXPECT_EQ(commandUpdates_, 2);
    EXPECT_EQ(debugManager_.asked, (Requests{"46:3", "47", "pane 1:0", "auto 1:0"}));
    // Standing, "Выполнить" runs again.
    debugManager_.pauseOnRun = false;
    debugManager_.asked.clear();
    ASSERT_TRUE(session_->RunProgram());
    EXPECT_TRUE(session_->IsRunning());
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

TEST_F(ProjectDebugSessionTest, AFileOutsideTheProjectEndsTheSession) {
    Start();
    debugManager_.Event(DebugEvents::CurrentFile, const_cast<char*>("Чужой.lg"));
    EXPECT_FALSE(session_->IsDebugging());
    EXPECT_EQ(output_.Texts().back(), "Файл 'Чужой.lg' отсутствует в текущем проекте. Отладка будет завершена.");
    EXPECT_EQ(debugManager_.asked, (Requests{"updater 5", "14", "pane 4", "pane 3"}));
    EXPECT_EQ(diagram_.marks, std::vector<std::string>{"clear"});
    EXPECT_EQ(calls_, (std::vector<std::string>{"editable", "edit bars"}));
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

} // namespace

} // namespace studio
