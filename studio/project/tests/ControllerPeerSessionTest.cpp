// The controller commands for real: the project's session and the debug manager, which creates the remote
// debugger, against the controller peer, on a copy of the controller example translated for the controller.

#include "DebugSessionFixture.h"
#include "ProjectFixture.h"
#include "RecordingOutput.h"
#include "probe/tests/DebuggerFixture.h"
#include "studio/debugging/CDebugManager.h"
#include "studio/project/ProjectDebugSession.h"
#include "studio/shell/DebugValueRequests.h"
#include "studio/shell/OutputMessages.h"
#include "studio/shell/mediator/Mediator.h"
#include "testing/ControllerDebugPeer.h"
#include "testing/ControllerPeerFiles.h"

#include <filesystem>
#include <fstream>

namespace studio {

namespace {

// The debugging tab as the debug manager writes it.
class DebugTab : public mediator::MAbonent {
public:
    bool OnMediatorMessage(mediator::MediatorMessage& message) override {
        if (message.code == OutputMessages::AddText) {
            texts.push_back(static_cast<OutputMessages::AddTextPayload*>(message.data)->text);
            return true;
        }
        return message.code == OutputMessages::Clear;
    }

    std::vector<std::string> texts;
};

class ControllerPeerSessionTest : public ProjectFixture {
protected:
    void SetUp() override {
        // Far above what the controller peer on a loaded machine takes to answer.
        setenv("VELMOR_NETPROBE_TIMEOUT_MS", "15000", 1);
        probetest::ProbeHome& home = probetest::ProbeHome::Instance();
        static const bool registered = [] {
            const auto [status, output] = testing_peers::RunCommand(probetest::Bin("velmorreg") + " " +
                                                                    probetest::Bin("VelmorNetProbe.so") + " 2>&1");
            EXPECT_EQ(status, 0) << output;
            return status == 0;
        }();
        ASSERT_TRUE(registered);
        ProjectFixture::SetUp();
        // The project of the test's own, with the code files the example's translation gave.
        const std::filesystem::path translated = std::filesystem::path(home.Controller("controller.fbp"));
        project_ = folder_ / "controller";
        std::filesystem::copy(translated.parent_path(), project_, std::filesystem::copy_options::recursive);
        ASSERT_TRUE(manager_->OpenProject((project_ / "controller.fbp").string()));

        testing_peers::ControllerDebugPeer::Options options;
        options.port = 0;
        peer_ = std::make_unique<testing_peers::ControllerDebugPeer>(options);
        peer_->Start();
        manager_->SetControllerIp("127.0.0.1");
        manager_->SetControllerPort(peer_->Port());
        manager_->SetDbPath((project_ / "Котельная").string());

        mediator::Mediator& mediator = mediator::Mediator::Instance();
        mediator.RegisterThread();
        mediator.Subscribe(tab_);
        debugManager_ = std::make_unique<CDebugManager>(DebugSession{[this] { return manager_->GetTargetCode(); },
                                                                     [this] { return manager_->Values().debugRemote; },
                                                                     DebugSession::ComCreator()});

        DebugSessionServices services;
        services.programmingDialog = [this](ControllerProgrammingChoice& choice) {
            for (const auto& unit : manager_->GetModel().GetUnits())
                unit->loadToStationBase = 1;
            choice = choice_;
            return true;
        };
        services.translateProject = [this] {
            const auto [status, output] = testing_peers::RunCommand(probetest::Bin("velmorc") + " '" +
                                                                    (project_ / "controller.fbp").string() + "' 2>&1");
            EXPECT_EQ(status, 0) << output;
            return status == 0;
        };
        services.openDocument = [this](const std::string& file) {
            return manager_->GetModel().GetFileEntry(file)->document;
        };
        services.ask = [this](const std::string& question) {
            asked_.push_back(question);
            return true;
        };
        session_ = std::make_unique<ProjectDebugSession>(*manager_, output_, services, mediator);
    }
    void TearDown() override {
        session_.reset();
        debugManager_.reset();
        mediator::Mediator::Instance().Unsubscribe(tab_);
        mediator::Mediator::Instance().UnregisterThread();
        peer_.reset();
        ProjectFixture::TearDown();
    }

    std::string LocalFile(const std::string& name) const {
        std::ifstream in(project_ / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::string Held(std::uint8_t directory, const std::string& name) {
        return testing_peers::HeldFile(*peer_, directory, name);
    }
    // The controller serves one client: the connection of the command before has gone.
    bool Free() {
        return probetest::PumpUntil([this] { return !peer_->IsServing(); });
    }
    bool Running() {
        const std::lock_guard lock(peer_->Runtime().Mutex());
        return peer_->Runtime().IsRunning();
    }
    std::vector<std::string> Registered() {
        const std::lock_guard lock(peer_->Runtime().Mutex());
        std::vector<std::string> names;
        for (const auto& program : peer_->Runtime().Programs(1))
            names.push_back(win::OemToUtf8(program.name));
        return names;
    }

    // A value of a program variable as the watch panes ask for it.
    com::Variant Read(const std::string& name) {
        VariableValueRequest request{{}, name, 1};
        mediator::MediatorMessage message(DebugValueRequests::ReadVariableByName, &request,
                                          mediator::MediatorMessage::BroadcastRequest);
        tab_.Send(message);
        return request.value;
    }

    std::filesystem::path project_;
    std::unique_ptr<testing_peers::ControllerDebugPeer> peer_;
    DebugTab tab_;
    std::unique_ptr<CDebugManager> debugManager_;
    RecordingOutput output_;
    std::unique_ptr<ProjectDebugSession> session_;
    ControllerProgrammingChoice choice_;
    std::vector<std::string> asked_;
};

// The programs go first without a start; the database's load then restarts the controller with them.
TEST_F(ControllerPeerSessionTest, ProgrammingLoadsTheProgramsAndTheDatabaseAndTheControllerRunsThem) {
    choice_ = {1, 1, 1};
    session_->ProgramController();
    EXPECT_EQ(output_.Texts(), (std::vector<std::string>{"Загружена программа Котельная", "Загружена программа Защита"}))
        << ::testing::PrintToString(tab_.texts);
    EXPECT_EQ(tab_.texts.back(), "Программирование контроллера завершено");
    EXPECT_EQ(Held(3, "programs.lst"), win::Utf8ToOem("Котельная\nЗащита\n"));
    EXPECT_EQ(Held(3, "Котельная.out"), LocalFile("Котельная.out"));
    EXPECT_EQ(Held(3, "Защита.out"), LocalFile("Защита.out"));
    EXPECT_EQ(Held(2, "an_input.dat"), LocalFile("Котельная/an_input.dat"));
    EXPECT_EQ(Held(2, "log_name.cfg"), LocalFile("Котельная/log_name.cfg"));
    EXPECT_EQ(Registered(), (std::vector<std::string>{"Котельная.out", "Защита.out"}));
    EXPECT_TRUE(Running());
    EXPECT_TRUE(asked_.empty());
    EXPECT_FALSE(debugManager_->HasDebugger());

    // The controller holds them now: programs alone load nothing, and the run-time is only put back.
    ASSERT_TRUE(Free());
    tab_.texts.clear();
    output_.lines.clear();
    choice_ = {1, 0, 1};
    session_->ProgramController();
    EXPECT_EQ(output_.Texts(), (std::vector<std::string>{"Программа Котельная уже загружена в контроллер",
                                                         "Программа Защита уже загружена в контроллер"}))
        << ::testing::PrintToString(tab_.texts);
    EXPECT_EQ(tab_.texts, (std::vector<std::string>{
                              "Начало программирования контроллера...", "Открыта удаленная отладка на контроллере",
                              "Установлен режим инициализации контроллера", "Программирование контроллера завершено"}));
}

// A session on the programmed controller: the programs are brought up to date in its debugging environment, the
// run stops at a breakpoint of a text program, values are read and written there, and the next cycle uses the
// database value written.
TEST_F(ControllerPeerSessionTest, DebuggingOnTheControllerStopsAtATextBreakpointAndChangesAValue) {
    choice_ = {1, 1, 1};
    session_->ProgramController();
    ASSERT_TRUE(Running());
    ASSERT_TRUE(Free());
    manager_->SetRemoteDebug(1);
    manager_->SetDebugAutoProgUpdate(1);
    manager_->SetDebugContrStop(0);
    manager_->ChooseHandMode(DebugModes::Automatic);
    manager_->SetStepMode(0);
    manager_->SetStepTime(10);
    manager_->SetCycleTime(10);
    debug_session_test::RecordingDocument text;
    text.SetFrameState({debug_session_test::TextDocument, FrameState::Program, 0});
    BreakpointEntry breakpoint;
    breakpoint.line = 20;
    breakpoint.reserved = 1;
    breakpoint.state = 1;
    text.SetBreakpoints({breakpoint});
    manager_->GetModel().SetFileDocument("Котельная.lg", &text);

    tab_.texts.clear();
    ASSERT_TRUE(session_->RunProject()) << ::testing::PrintToString(tab_.texts);
    ASSERT_TRUE(session_->IsDebugging());
    ASSERT_TRUE(session_->RunProgram());
    const auto stopped = [&] { return !text.marks.empty() && text.marks.back() == "line 19"; };
    ASSERT_TRUE(probetest::PumpUntil(stopped))
        << ::testing::PrintToString(text.marks) << ::testing::PrintToString(tab_.texts);
    EXPECT_FALSE(session_->IsRunning());
    EXPECT_EQ(session_->GetDebugFile(), "Котельная.lg");

    // The water is cold: the burner is on.
    EXPECT_EQ(Read("Температура").Get().fltVal, 0.0f);
    EXPECT_NE(Read("Горелка").Get().boolVal, VARIANT_FALSE);
    ASSERT_EQ(Read("сумма").Type(), VT_R4);
    session_->WriteVariableValue(3, "сумма", 0, 0, -1, 0, 1, "1000");
    EXPECT_EQ(Read("сумма").Get().fltVal, 1000.0f);
    // ВА1 overheated: the next cycle reads it and puts the burner out.
    session_->WriteVariableValue(1, {}, 1, 1, -1, 0, 1, "100");
    text.marks.clear();
    ASSERT_TRUE(session_->RunProgram());
    ASSERT_TRUE(probetest::PumpUntil(stopped)) << ::testing::PrintToString(tab_.texts);
    EXPECT_EQ(Read("Температура").Get().fltVal, 100.0f);
    EXPECT_EQ(Read("Горелка").Get().boolVal, VARIANT_FALSE);

    EXPECT_TRUE(session_->StopDebug());
    manager_->GetModel().SetFileDocument("Котельная.lg", nullptr);
    EXPECT_FALSE(session_->IsDebugging());
    EXPECT_FALSE(debugManager_->HasDebugger());
    EXPECT_EQ(tab_.texts.back(), "Выход из отладчика") << ::testing::PrintToString(tab_.texts);
    EXPECT_TRUE(Running()) << "the controller runs its programs again";
}

// A controller without its database refuses the programs: the command says that it failed.
TEST_F(ControllerPeerSessionTest, ProgramsTheControllerRefusesFailTheProgramming) {
    choice_ = {1, 0, 0};
    session_->ProgramController();
    EXPECT_EQ(output_.Texts(), std::vector<std::string>{"Программирование контроллера не выполнено"});
    EXPECT_EQ(Held(3, "programs.lst"), win::Utf8ToOem("Котельная\nЗащита\n"));
    EXPECT_TRUE(Registered().empty());
    EXPECT_FALSE(debugManager_->HasDebugger());
}

} // namespace

} // namespace studio
