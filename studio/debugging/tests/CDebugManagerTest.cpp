/*
 * Drives CDebugManager with mediator requests, as the IDE does, while fake debugger objects stand
 * behind it. FakeProject supplies the session (target, debug mode and object creation), its shared
 * script sets what the fakes answer and records the calls they get, and IdeRecorder turns what the
 * IDE's side is told into strings. The DebugManagerTest fixture keeps the manager and the recorder
 * on one thread; the two DebugManagerThreadTest tests run the manager in a DebuggerLoop with its
 * own message loop. A test must drop project.last, its own reference, before it expects no fake to
 * be alive.
 */
#include "studio/debugging/CDebugManager.h"

#include "interfaces/VelmorNetProbeLib.h"
#include "interfaces/VelmorProbeLib.h"
#include "platform/win/MessageQueue.h"
#include "studio/debugging/tests/FakeDebugger.h"
#include "studio/shell/DebugCommands.h"
#include "studio/shell/DebugValueRequests.h"
#include "studio/shell/OutputMessages.h"
#include "studio/shell/mediator/Mediator.h"

#include <future>
#include <gtest/gtest.h>
#include <thread>

namespace studio {

namespace {

using testing::FakeDebugger;
using testing::FakeDebuggerScript;
using Strings = std::vector<std::string>;

// The IDE's side: records what the debug manager sends the output window and the project manager.
class IdeRecorder : public mediator::MAbonent {
public:
    // Each known message adds one string, so the order of seen is the order in which the messages
    // were handled. Texts are copied during the call, and nothing keeps a pointer into the
    // payload.
    bool OnMediatorMessage(mediator::MediatorMessage& message) override {
        switch (message.code) {
        case OutputMessages::Clear:
            seen.push_back("clear " + std::to_string(*static_cast<std::int32_t*>(message.data)));
            return true;
        case OutputMessages::AddText: {
            const auto* payload = static_cast<OutputMessages::AddTextPayload*>(message.data);
            // Text for the debugging tab is recorded bare, and any other flags go in front as a
            // number, as in "8 Журнал: пуск".
            seen.push_back(
                (payload->flags == OutputMessages::DebuggingTab ? "" : std::to_string(payload->flags) + " ") +
                payload->text);
            return true;
        }
        case DebugEvents::CurrentFile:
            seen.push_back(std::string("file ") + static_cast<const char*>(message.data));
            return true;
        case DebugEvents::CurrentPosition: {
            const auto* position = static_cast<PositionEvent*>(message.data);
            seen.push_back("position " + std::to_string(position->type) + ":" + std::to_string(position->number));
            return true;
        }
        case DebugEvents::EndOfCycle:
            // The event should carry no data; a payload changes the string and so fails the
            // comparison.
            seen.push_back(message.data == nullptr ? "end of cycle" : "end of cycle with data");
            return true;
        case DebugEvents::Paused:
            seen.push_back("paused");
            return true;
        case DebugEvents::ControllerRefused:
            seen.push_back("refused");
            return true;
        default:
            return false;
        }
    }

    Strings seen;
};

constexpr std::uint16_t StationRts = 4;
constexpr std::uint16_t ControllerRts = 3;

// The session of a project whose target and debug mode the test sets; the objects it creates are fakes that
// share one script, and the classes asked for are recorded.
struct FakeProject {
    VLTargetCode target{StationRts, 0x0100, 7};
    int debugMode = 0;
    HRESULT createResult = S_OK;
    std::vector<CLSID> created;
    // Shared with every fake created, so the calls and the count of living objects can still be
    // read after the fakes are gone.
    std::shared_ptr<FakeDebuggerScript> script = std::make_shared<FakeDebuggerScript>();
    // A reference of the test's own to the newest fake, used to fire events from it. It keeps the
    // fake alive until it is reset or replaced.
    com::ComPtr<FakeDebugger> last;

    // The callbacks hold this pointer and read target and debugMode at each call. A test may
    // therefore change both after the manager exists, but the project must stay in place for as
    // long as the manager uses the session.
    DebugSession Session() {
        return {[this] { return target; }, [this] { return debugMode; },
                [this](const CLSID& clsid, IUnknown** object) -> HRESULT {
                    created.push_back(clsid);
                    *object = nullptr;
                    // A failing creation leaves the output pointer null and does not touch last.
                    if (FAILED(createResult)) {
                        return createResult;
                    }
                    last = com::MakeObject<FakeDebugger>(script);
                    // QueryInterface gives the caller a reference of its own, apart from the one
                    // in last.
                    return last->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(object));
                }};
    }
    // The remote debugger: a controller target debugged remotely.
    void Remote() {
        // Both settings count: for this run-time system, mode 0 would choose the local debugger.
        target = VLTargetCode{ControllerRts, 0x0201, 9};
        debugMode = 1;
    }
};

// One thread for the IDE's side and the debug manager.
class DebugManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The thread is registered before the recorder subscribes and the manager is created;
        // TearDown takes everything down in the opposite order.
        mediator::Mediator::Instance().RegisterThread();
        mediator::Mediator::Instance().Subscribe(ide);
        manager = std::make_unique<CDebugManager>(project.Session());
    }
    void TearDown() override {
        // The manager goes first, then the test's own reference. Only then does a count above zero
        // mean that somebody still holds a fake, so every test of this fixture ends with a leak
        // check.
        manager.reset();
        project.last = nullptr;
        EXPECT_EQ(project.script->alive, 0);
        mediator::Mediator::Instance().Unsubscribe(ide);
        mediator::Mediator::Instance().UnregisterThread();
    }

    // Sends a request as the IDE does; true when the debug manager took it.
    template <class T> bool Send(std::uint32_t code, T& payload) {
        // The payload travels by address, and the manager writes its answer into the same object,
        // so the caller reads the result from there after the call.
        mediator::MediatorMessage message(code, &payload, mediator::MediatorMessage::BroadcastRequest);
        ide.Send(message);
        return message.handled != 0;
    }
    bool Send(std::uint32_t code) {
        mediator::MediatorMessage message(code, nullptr, mediator::MediatorMessage::BroadcastRequest);
        ide.Send(message);
        return message.handled != 0;
    }

    // Starts local debugging on a workstation target as the project manager does and forgets what it left.
    void StartLocal() {
        std::int32_t result = 0;
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(Send(DebugCommands::OpenServerDb, result));
        ASSERT_EQ(result, 1);
        ide.seen.clear();
        project.script->calls.clear();
    }
    void StartRemote() {
        project.Remote();
        ControllerConnectRequest request{"10.0.0.5", 1024, 1, 0};
        ASSERT_TRUE(Send(DebugCommands::ConnectController, request));
        ASSERT_EQ(request.result, 1);
        ide.seen.clear();
        project.script->calls.clear();
    }

    IdeRecorder ide;
    FakeProject project;
    std::unique_ptr<CDebugManager> manager;
};

// The debugger thread of the IDE with its own debug manager: a loop that serves the mediator's requests.
class DebuggerLoop {
public:
    // The constructor returns only once the manager exists on the new thread, so the first request
    // after it finds a receiver. The wait also keeps the session parameter alive until the thread
    // has moved it out.
    explicit DebuggerLoop(DebugSession session) {
        std::promise<std::uint32_t> started;
        auto id = started.get_future();
        thread_ = std::thread([&started, &session] {
            mediator::Mediator::Instance().RegisterThread();
            {
                // The inner scope destroys the manager before its thread is unregistered from the
                // mediator.
                CDebugManager manager(std::move(session));
                started.set_value(win::GetCurrentThreadId());
                win::Message message{};
                // GetMessage returns false on WM_QUIT, which is what ends the loop; any other
                // message is handed to the mediator.
                while (win::GetMessage(message)) {
                    mediator::Mediator::Instance().DispatchThreadMessage(message.message);
                }
            }
            mediator::Mediator::Instance().UnregisterThread();
        });
        threadId_ = id.get();
    }
    ~DebuggerLoop() {
        // The quit message ends the loop, and join then waits until the manager is destroyed.
        // After that nothing on the other thread uses the project or the script.
        win::PostThreadMessage(threadId_, win::WM_QUIT, 0, 0);
        thread_.join();
    }

private:
    std::thread thread_;
    std::uint32_t threadId_ = 0;
};

TEST(DebugManagerThreadTest, LocalDebuggingStartsOnTheDebuggerThreadAndReportsToTheInterfaceThread) {
    mediator::Mediator& mediator = mediator::Mediator::Instance();
    mediator.RegisterThread();
    IdeRecorder ide;
    mediator.Subscribe(ide);
    FakeProject project;
    {
        DebuggerLoop loop(project.Session());
        const auto send = [&ide](std::uint32_t code, void* payload) {
            mediator::MediatorMessage message(code, payload, mediator::MediatorMessage::BroadcastRequest);
            ide.Send(message);
            return message.handled;
        };
        // The mode given before any debugger exists reaches the database once it is open.
        std::int32_t mode = EXCHANGEEVERYCYCLE;
        // The handled count of 1 shows that the manager took the request although it has no
        // debugger yet.
        EXPECT_EQ(send(DebugCommands::SetExchangeMode, &mode), 1);
        std::int32_t result = 0;
        EXPECT_EQ(send(DebugCommands::OpenServerDb, &result), 1);
        EXPECT_EQ(result, 1);
        // The remembered mode is passed between opening the database and Init, and
        // EXCHANGEEVERYCYCLE is recorded as 2.
        EXPECT_EQ(project.script->calls, (Strings{"OpenServerDB(VELMOR,ZOZ)", "SetExchangeMode(2)", "Init{4,0,0}"}));
        EXPECT_EQ(ide.seen, (Strings{"clear 2", "Запуск отладки...", "Открыта БД СО"}));
        ASSERT_EQ(project.created.size(), 1u);
        EXPECT_EQ(project.created[0], CLSID_VLDebugger);

        // The events fired inside a call on the debugger thread reach the interface thread while it waits.
        ide.seen.clear();
        EXPECT_EQ(send(DebugCommands::RunCycle, &result), 1);
        EXPECT_EQ(result, 1);
        EXPECT_EQ(ide.seen, (Strings{"file main.ftx", "position 3:17", "end of cycle"}));

        ide.seen.clear();
        std::int32_t exit = 1;
        EXPECT_EQ(send(DebugCommands::CloseDebugger, &exit), 1);
        EXPECT_EQ(ide.seen, (Strings{"Выход из отладчика"}));
        // The loop is still running here, so a count of zero shows that CloseDebugger itself
        // released the object and not the manager's destructor.
        project.last = nullptr;
        EXPECT_EQ(project.script->alive, 0);
    }
    mediator.Unsubscribe(ide);
    mediator.UnregisterThread();
}

// The interface thread's side of a free run: the first file it is told waits until the debugger has run on to its
// pause, which a debugger that waits for each event never does.
class WaitingIde : public IdeRecorder {
public:
    explicit WaitingIde(std::shared_future<void> ranOn) : ranOn_(std::move(ranOn)) {}

    bool OnMediatorMessage(mediator::MediatorMessage& message) override {
        if (message.code == DebugEvents::CurrentFile && !waited_) {
            waited_ = true;
            // The wait ends as soon as the debugger has been paused. If the debugger were waiting
            // for this very handler, the pause could not come; the two-second limit then sets
            // heldUp instead of leaving both threads stuck.
            heldUp = ranOn_.wait_for(std::chrono::seconds(2)) != std::future_status::ready;
        }
        return IdeRecorder::OnMediatorMessage(message);
    }

    bool heldUp = false;

private:
    std::shared_future<void> ranOn_;
    bool waited_ = false;
};

// While the program runs on its own the debugger goes from cycle to cycle without waiting for the interface thread:
// the events are posted, in order, and the debug manager pauses the run at the count of cycles it was given.
TEST(DebugManagerThreadTest, AFreeRunPostsItsEventsAndPausesAtItsCycleCount) {
    mediator::Mediator& mediator = mediator::Mediator::Instance();
    mediator.RegisterThread();
    // A promise can be fulfilled only once, so this test allows for a single Pause call; a second
    // set_value would throw.
    std::promise<void> ranOn;
    WaitingIde ide(ranOn.get_future().share());
    mediator.Subscribe(ide);
    FakeProject project;
    int cycles = 0;
    bool paused = false;
    // Runs on the debugger thread, inside the loop of onRun, when the manager answers one of that
    // run's events with Pause.
    project.script->onPause = [&paused, &ranOn](FakeDebugger&) {
        paused = true;
        ranOn.set_value();
    };
    // As the local debugger's run: a cycle at a time until paused, then the place and the pause.
    project.script->onRun = [&](FakeDebugger& debugger, RunMode) {
        paused = false;
        // The limit of 10 ends the run even if the manager never pauses it; the cycle check below
        // then fails with a count other than 3.
        while (!paused && cycles < 10) {
            ++cycles;
            // The pause flag is looked at only between cycles. A pause asked for at the third end
            // of cycle therefore still lets that cycle fire its file and its position 3:3, and the
            // pause event comes after them.
            debugger.FireEvents([&](IVLDebuggerCallback& sink) {
                sink.EndOfCycle();
                sink.SetCurrentFile(com::Bstr::FromUtf8("main.ftx").Get());
                sink.SetCurrentPos(3, cycles);
            });
        }
        debugger.FireEvents([](IVLDebuggerCallback& sink) { sink.SetPause(); });
    };
    {
        DebuggerLoop loop(project.Session());
        const auto send = [&ide](std::uint32_t code, void* payload) {
            mediator::MediatorMessage message(code, payload, mediator::MediatorMessage::BroadcastRequest);
            ide.Send(message);
            return message.handled;
        };
        std::int32_t result = 0;
        ASSERT_EQ(send(DebugCommands::OpenServerDb, &result), 1);
        ide.seen.clear();
        project.script->calls.clear();
        // The last number is the count of cycles after which the manager is to pause the run.
        RunRequest run{RUN_BY_CYCLE, 0, 3};
        EXPECT_EQ(send(DebugCommands::Run, &run), 1);
        EXPECT_EQ(run.result, 1);
        // False only if the interface thread's first file event found the debugger running on to
        // its pause without waiting for it.
        EXPECT_FALSE(ide.heldUp);
        EXPECT_EQ(cycles, 3);
        // The script never asks for a pause itself, so the Pause call recorded here comes from the
        // manager.
        EXPECT_EQ(project.script->calls, (Strings{"Run(1)", "Pause"}));
        // Everything the run posted has been handled, in order, by the time the request returns.
        EXPECT_EQ(ide.seen, (Strings{"end of cycle", "file main.ftx", "position 3:1", "end of cycle", "file main.ftx",
                                     "position 3:2", "end of cycle", "file main.ftx", "position 3:3", "paused"}));
        std::int32_t exit = 1;
        send(DebugCommands::CloseDebugger, &exit);
        project.last = nullptr;
    }
    mediator.Unsubscribe(ide);
    mediator.UnregisterThread();
}

// Which debugger the target's run-time system and the project's debug mode call for.
TEST_F(DebugManagerTest, ChoosesTheDebuggerByRunTimeSystemAndDebugMode) {
    enum Choice { None, Local, Remote };
    struct Case {
        std::uint16_t rts;
        int debugMode;
        std::int32_t forceRemote;
        Choice choice;
    };
    // Systems 1 and 3 follow the debug mode: 0 is local, 1 remote and 2 none, unless the remote
    // debugger is forced. Systems 2 and 4 get the local one, 4 even when remote is forced, and 5
    // and 0 get none. 0x0203 in mode 1 comes out remote, as its low byte 3 does.
    const Case cases[] = {
        {1, 0, 0, Local},  {1, 1, 0, Remote},      {1, 2, 0, None},   {1, 0, 1, Remote}, {1, 1, 1, Remote},
        {1, 2, 1, Remote}, {3, 0, 0, Local},       {3, 1, 0, Remote}, {3, 2, 0, None},   {3, 0, 1, Remote},
        {3, 1, 1, Remote}, {3, 2, 1, Remote},      {4, 1, 1, Local},  {2, 2, 0, Local},  {5, 0, 0, None},
        {0, 1, 1, None},   {0x0203, 1, 0, Remote},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("rts " + std::to_string(c.rts) + " mode " + std::to_string(c.debugMode) + " forced " +
                     std::to_string(c.forceRemote));
        project.target = VLTargetCode{c.rts, 0x0100, 1};
        project.debugMode = c.debugMode;
        project.created.clear();
        ide.seen.clear();
        const std::int32_t result = manager->CreateDebugger(0, c.forceRemote);
        EXPECT_EQ(result, c.choice == None ? 0 : 1);
        // No class chosen is no failure to report.
        EXPECT_EQ(ide.seen, (Strings{"clear 2", "Начало программирования контроллера..."}));
        if (c.choice == None) {
            EXPECT_TRUE(project.created.empty());
        } else {
            ASSERT_EQ(project.created.size(), 1u);
            EXPECT_EQ(project.created[0], c.choice == Local ? CLSID_VLDebugger : CLSID_VelmorNetProbe);
        }
        // Each case starts without a debugger, so the single class recorded in created belongs to
        // that case alone.
        manager->CloseDebugger(0);
        project.last = nullptr;
        EXPECT_EQ(project.script->alive, 0);
    }
}

// Only the remote debugger has the settings: a local debugger created for a controller target ignores them.
TEST_F(DebugManagerTest, RemoteDebuggerGetsTheSettingsAndTheLocalOneDoesNot) {
    StartRemote();
    std::uint8_t mode = 1;
    EXPECT_TRUE(Send(DebugCommands::SetDebugMode, mode));
    EXPECT_EQ(project.script->calls, (Strings{"SetDebugMode(1)"}));
    std::int32_t exit = 1;
    EXPECT_TRUE(Send(DebugCommands::CloseDebugger, exit));
    EXPECT_EQ(project.script->calls, (Strings{"SetDebugMode(1)", "Disconnect"}));

    // The fake now refuses the settings interface, as a debugger without settings would. Mode 0
    // makes the next creation a local one, which must succeed all the same; a remote one would
    // fail, as PartialCreationIsReleasedAtOnce shows.
    project.script->refused.push_back(IID_IVLDebuggerSettings);
    project.debugMode = 0;
    ControllerDbRequest open{1, "/db", "127.0.0.1", 5000, 0};
    EXPECT_TRUE(Send(DebugCommands::OpenControllerDb, open));
    EXPECT_EQ(open.result, 1);
    project.script->calls.clear();
    ide.seen.clear();
    // The results in these requests start at 1, so a 0 afterwards proves that the manager wrote
    // the answer and did not just ignore the request.
    SystemDbRequest database{"/db", 1};
    EXPECT_TRUE(Send(DebugCommands::LoadSystemDb, database));
    EXPECT_EQ(database.result, 0);
    EXPECT_TRUE(Send(DebugCommands::SetRollingOutputMode, mode));
    ProgramRequest append{"/p/main", 1};
    EXPECT_TRUE(Send(DebugCommands::AppendProgramToLoadList, append));
    EXPECT_EQ(append.result, 0);
    RteInitRequest runtime{2, 1};
    EXPECT_TRUE(Send(DebugCommands::InitControllerRte, runtime));
    EXPECT_EQ(runtime.result, 0);
    ProgramListLoad load{1, 1, 1};
    EXPECT_TRUE(Send(DebugCommands::LoadProgramList, load));
    EXPECT_EQ(load.result, 0);
    // The manager takes each request and answers 0 where there is an answer, but neither the
    // debugger nor the output window hears of it.
    EXPECT_TRUE(project.script->calls.empty());
    EXPECT_TRUE(ide.seen.empty());
}

TEST_F(DebugManagerTest, ControllerDatabaseOpensWithTheProjectTarget) {
    project.target = VLTargetCode{ControllerRts, 0x0201, 9};
    std::int32_t mode = 7;
    EXPECT_TRUE(Send(DebugCommands::SetExchangeMode, mode));
    ControllerDbRequest open{1, "/проект/бд", "127.0.0.1", 5000, 0};
    EXPECT_TRUE(Send(DebugCommands::OpenControllerDb, open));
    EXPECT_EQ(open.result, 1);
    // A mode the database does not know is kept but not passed.
    EXPECT_EQ(project.script->calls, (Strings{"OpenControllerDB(/проект/бд,127.0.0.1,5000)", "Init{3,513,9}"}));
    EXPECT_EQ(ide.seen, (Strings{"clear 2", "Запуск отладки...", "Открыта БД контроллера"}));
}

// A controller database without an event dictionary ends the start with the debug manager's own text, for the
// local debugger too, and nothing is left open.
TEST_F(DebugManagerTest, AMissingEventDictionaryEndsTheStartAndSaysSo) {
    project.target = VLTargetCode{ControllerRts, 0x0201, 9};
    project.script->failures["OpenControllerDB"] = VL_E_NOEVENTDICTIONARY;
    // The debugger offers a text of its own, so the expected output shows that the manager's text
    // takes its place for this error code.
    project.script->errorText = "из отладчика";
    ControllerDbRequest open{1, "/проект/бд", "127.0.0.1", 5000, 1};
    EXPECT_TRUE(Send(DebugCommands::OpenControllerDb, open));
    EXPECT_EQ(open.result, 0);
    // The start stops at the failing call: neither an exchange mode nor Init follows.
    EXPECT_EQ(project.script->calls, (Strings{"OpenControllerDB(/проект/бд,127.0.0.1,5000)"}));
    EXPECT_EQ(ide.seen,
              (Strings{"clear 2", "Запуск отладки...", "В БД по каналу не найден файл словаря", "Выход из отладчика"}));
    EXPECT_FALSE(manager->HasDebugger());
    project.last = nullptr;
    EXPECT_EQ(project.script->alive, 0);
}

// A remote debugger's failing call shows the debugger's own text before the closing text, and the object is gone.
TEST_F(DebugManagerTest, FailedConnectionShowsTheDebuggersTextThenClosesEverything) {
    project.Remote();
    project.script->failures["Connect"] = E_FAIL;
    project.script->errorText = "Контроллер 10.0.0.5 не отвечает";
    // The port does not fit 16 bits, and the fake sees what is left of it: 70000 - 65536 = 4464.
    ControllerConnectRequest request{"10.0.0.5", 70000, 1, 1};
    EXPECT_TRUE(Send(DebugCommands::ConnectController, request));
    EXPECT_EQ(request.result, 0);
    // Disconnect follows even though Connect failed, because closing a remote debugger includes
    // it.
    EXPECT_EQ(project.script->calls, (Strings{"Connect(10.0.0.5,4464)", "Disconnect"}));
    EXPECT_EQ(ide.seen,
              (Strings{"clear 2", "Запуск отладки...", "Контроллер 10.0.0.5 не отвечает", "Выход из отладчика"}));
    EXPECT_FALSE(manager->HasDebugger());
    project.last = nullptr;
    EXPECT_EQ(project.script->alive, 0);
}

// The local debugger's failure shows its own text too: a start that ends says why.
TEST_F(DebugManagerTest, LocalDebuggersFailureShowsItsDescription) {
    project.script->failures["OpenServerDB"] = E_FAIL;
    project.script->errorText = "Сервер БД не найден";
    // Starts at 1 so that the 0 below must come from the manager.
    std::int32_t result = 1;
    EXPECT_TRUE(Send(DebugCommands::OpenServerDb, result));
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ide.seen, (Strings{"clear 2", "Запуск отладки...", "Сервер БД не найден", "Выход из отладчика"}));
    project.last = nullptr;
    EXPECT_EQ(project.script->alive, 0);
}

// Whatever interface a creation failed to get, everything it did get is released and unadvised at once.
TEST_F(DebugManagerTest, PartialCreationIsReleasedAtOnce) {
    // Takes away one interface per round, so that creation breaks off at a different point each
    // time. For a remote debugger each of these six is required, the settings and the connection
    // points included.
    for (const IID& refused : {IID_IVLDebugger, IID_IVLDataBase, IID_IVLVariables, IID_IVLBreakPoint,
                               IID_IVLDebuggerSettings, IID_IConnectionPointContainer}) {
        project.Remote();
        project.script->refused = {refused};
        ide.seen.clear();
        ControllerConnectRequest request{"10.0.0.5", 1024, 1, 1};
        EXPECT_TRUE(Send(DebugCommands::ConnectController, request));
        EXPECT_EQ(request.result, 0);
        EXPECT_EQ(ide.seen, (Strings{"clear 2", "Запуск отладки...", "Нет доступа к отладчику VELMORа."}));
        EXPECT_FALSE(manager->HasDebugger());
        project.last = nullptr;
        // Checked before any CloseDebugger request: the failed creation has to release by itself
        // whatever it had already obtained.
        EXPECT_EQ(project.script->alive, 0);
        std::int32_t exit = 1;
        EXPECT_TRUE(Send(DebugCommands::CloseDebugger, exit));
        // No closing text for a debugger that never was complete.
        EXPECT_EQ(ide.seen.size(), 3u);
        project.last = nullptr;
        EXPECT_EQ(project.script->alive, 0);
    }
}

// A new creation first closes a debugger that an earlier start left open after a failure: a remote debugger
// whose exchange mode failed still holds its controller connection, which must be ended.
TEST_F(DebugManagerTest, NewCreationClosesTheDebuggerLeftOpen) {
    project.Remote();
    // No mode was sent in this test, and the start still fails in SetExchangeMode, so the manager
    // passes a mode of its own when it was given none. By then the database is open.
    project.script->failures["SetExchangeMode"] = E_FAIL;
    project.script->errorText = "Режим обмена не задан";
    ControllerDbRequest open{1, "/db", "10.0.0.5", 5000, 1};
    EXPECT_TRUE(Send(DebugCommands::OpenControllerDb, open));
    EXPECT_EQ(open.result, 0);
    // Unlike a failed Connect or OpenServerDB, this failure leaves the debugger in place, and no
    // closing text appears.
    EXPECT_TRUE(manager->HasDebugger());
    EXPECT_EQ(ide.seen, (Strings{"clear 2", "Запуск отладки...", "Режим обмена не задан"}));
    project.script->failures.clear();
    project.script->calls.clear();
    ControllerConnectRequest connect{"10.0.0.5", 1024, 1, 0};
    EXPECT_TRUE(Send(DebugCommands::ConnectController, connect));
    EXPECT_EQ(connect.result, 1);
    // The old debugger is disconnected before the new one connects; in the other order two
    // controller connections would be open at once.
    EXPECT_EQ(project.script->calls, (Strings{"Disconnect", "Connect(10.0.0.5,1024)"}));
    // Two objects were made and one is left. The creation callback has already moved last to the
    // new fake, so nothing in the test keeps the old one alive.
    EXPECT_EQ(project.script->created, 2);
    EXPECT_EQ(project.script->alive, 1);
}

TEST_F(DebugManagerTest, UncreatableClassIsReported) {
    // 0x80040154 is REGDB_E_CLASSNOTREG, the COM error for a class that is not registered. The IDE
    // shows the same text for it as for a missing interface.
    project.createResult = static_cast<HRESULT>(0x80040154);
    std::int32_t result = 1;
    EXPECT_TRUE(Send(DebugCommands::OpenServerDb, result));
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ide.seen, (Strings{"clear 2", "Запуск отладки...", "Нет доступа к отладчику VELMORа."}));
}

// Each request becomes its call and, on success, its text.
TEST_F(DebugManagerTest, CommandsCallTheDebuggerAndShowTheirTexts) {
    StartRemote();
    struct Case {
        std::string name;
        std::function<void()> send;
        Strings calls;
        Strings texts;
    };
    std::int32_t result = 0;
    std::uint8_t byte = 0;
    SystemDbRequest database{"/бд", 0};
    RteInitRequest runtime{2, 0};
    ProgramRequest program{"/p/main", 0};
    ProgramListLoad load{1, 0, 0};
    RunRequest run{RUN_IN_REAL_TIME, 0};
    BreakPointRequest point{"main.ftx", 2, 14, 1};
    std::int32_t number = 250;
    // The returned function refers to the caller's variable and does not copy it. The variable
    // must therefore outlive the table, and the answers can be read from it after the loop.
    const auto send = [this](std::uint32_t code, auto& payload) {
        return [this, code, &payload] { Send(code, payload); };
    };
    // Several cases share one byte, so each sets its value just before sending. Setting it while
    // the table is built would leave the last value for all of them.
    const auto setByte = [&byte, this](std::uint32_t code, std::uint8_t value) {
        return [this, code, value, &byte] {
            byte = value;
            Send(code, byte);
        };
    };
    // The cases run in this order on one debugger and share their payloads, so a change made by
    // one is seen by those after it: number is 250 for the times and for "remove all", then 0,
    // then 1.
    const Case cases[] = {
        {"system db", send(DebugCommands::LoadSystemDb, database), {"LoadSystemDb(/бд)"}, {"Загружена системная БД"}},
        {"rte",
         send(DebugCommands::InitControllerRte, runtime),
         {"InitControllerRte(2)"},
         {"Установлен режим инициализации контроллера"}},
        {"debug mode 1",
         setByte(DebugCommands::SetDebugMode, 1),
         {"SetDebugMode(1)"},
         {"Установлен режим отладки - с остановкой контроллера"}},
        {"debug mode 2",
         setByte(DebugCommands::SetDebugMode, 2),
         {"SetDebugMode(2)"},
         {"Установлен режим отладки - без остановки контроллера"}},
        {"debug mode 3", setByte(DebugCommands::SetDebugMode, 3), {"SetDebugMode(3)"}, {}},
        {"clear list", [this] { Send(DebugCommands::ClearProgramLoadList); }, {"ClearProgramLoadList"}, {}},
        {"append", send(DebugCommands::AppendProgramToLoadList, program), {"AppendProgramToLoadList(/p/main)"}, {}},
        {"loaded", send(DebugCommands::ProgramListLoaded, result), {"ProgramListLoaded"}, {}},
        {"load list", send(DebugCommands::LoadProgramList, load), {"LoadProgramList(1,0)"}, {}},
        {"rolling", setByte(DebugCommands::SetRollingOutputMode, 2), {"SetRollingOutputMode(2)"}, {}},
        {"load", send(DebugCommands::Load, program), {"Load(/p/main)"}, {}},
        {"restart", send(DebugCommands::Restart, result), {"Restart"}, {"Отладчик стартовал"}},
        {"step", send(DebugCommands::StepOver, result), {"RunStep(0)"}, {}},
        {"step in", send(DebugCommands::StepInto, result), {"RunStep(1)"}, {}},
        {"step out", send(DebugCommands::StepOut, result), {"RunStep(2)"}, {}},
        {"run", send(DebugCommands::Run, run), {"Run(2)"}, {}},
        {"pause", [this] { Send(DebugCommands::Pause); }, {"Pause"}, {}},
        {"step time", send(DebugCommands::SetStepTime, number), {"SetStepTime(250)"}, {}},
        {"cycle time", send(DebugCommands::SetCycleTime, number), {"SetCycleTime(250)"}, {}},
        {"insert",
         send(DebugCommands::InsertBreakPoint, point),
         {"InsertBreakPoint(main.ftx,2,14)"},
         {"Установлена точка останова"}},
        {"remove",
         send(DebugCommands::RemoveBreakPoint, point),
         {"RemoveBreakPoint(main.ftx,2,14)"},
         {"Удалена точка останова"}},
        {"disable",
         [&point, this] {
             // The debugger gets the same call for removing and for disabling; the flag only
             // chooses the text, 1 for removed and 0 for disabled.
             point.flag = 0;
             Send(DebugCommands::RemoveBreakPoint, point);
         },
         {"RemoveBreakPoint(main.ftx,2,14)"},
         {"Отключена точка останова"}},
        {"remove all",
         send(DebugCommands::RemoveAllBreakPoints, number),
         {"RemoveAllBreakPoints"},
         {"Удалены все точки останова"}},
        {"disable all",
         [&number, this] {
             // The number chooses the text in the same way: 250 reported the points as removed, 0
             // reports them as disabled.
             number = 0;
             Send(DebugCommands::RemoveAllBreakPoints, number);
         },
         {"RemoveAllBreakPoints"},
         {"Отключены все точки останова"}},
        {"exchange",
         [&number, this] {
             // Here the same variable carries the exchange mode itself, which reaches the debugger
             // unchanged.
             number = 1;
             Send(DebugCommands::SetExchangeMode, number);
         },
         {"SetExchangeMode(1)"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both records are emptied before each case, so a call or text that belongs to another
        // case cannot hide a missing one.
        project.script->calls.clear();
        ide.seen.clear();
        c.send();
        EXPECT_EQ(project.script->calls, c.calls);
        EXPECT_EQ(ide.seen, c.texts);
    }
    // These payloads began with a result of 0, so each 1 was written by the manager through the
    // reference held in the table.
    EXPECT_EQ(program.result, 1);
    EXPECT_EQ(run.result, 1);
    EXPECT_EQ(database.result, 1);
    EXPECT_EQ(runtime.result, 1);
    EXPECT_EQ(load.result, 1);
    // None of the commands above, not even "debug mode 3" with its lack of a text, counts as a
    // failure that closes the debugger.
    EXPECT_TRUE(manager->HasDebugger());
}

// Run control and breakpoints only report a failure; settings and loading close the debugger.
TEST_F(DebugManagerTest, FailurePolicyByCommandGroup) {
    StartRemote();
    project.script->errorText = "Ошибка связи";
    // These three calls fail with the same text, so three equal lines are expected, one for each
    // request.
    project.script->failures = {{"Restart", E_FAIL}, {"InsertBreakPoint", E_FAIL}, {"Run", E_FAIL}};
    std::int32_t result = 1;
    EXPECT_TRUE(Send(DebugCommands::Restart, result));
    EXPECT_EQ(result, 0);
    BreakPointRequest point{"main.ftx", 2, 14, 1};
    EXPECT_TRUE(Send(DebugCommands::InsertBreakPoint, point));
    // The flag is answer as well as question: it went in as 1 and comes back as 0 because the
    // point was not set.
    EXPECT_EQ(point.flag, 0);
    RunRequest run{RUN_BY_CYCLE, 1};
    EXPECT_TRUE(Send(DebugCommands::Run, run));
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(ide.seen, (Strings{"Ошибка связи", "Ошибка связи", "Ошибка связи"}));
    EXPECT_TRUE(manager->HasDebugger());

    ide.seen.clear();
    // Assigning replaces the whole table, so the calls that failed above succeed again and only
    // this one fails.
    project.script->failures = {{"AppendProgramToLoadList", E_FAIL}};
    ProgramRequest program{"/p/main", 1};
    EXPECT_TRUE(Send(DebugCommands::AppendProgramToLoadList, program));
    EXPECT_EQ(program.result, 0);
    // A failed loading step ends debugging: the error comes first, then the closing text, and the
    // debugger is gone.
    EXPECT_EQ(ide.seen, (Strings{"Ошибка связи", "Выход из отладчика"}));
    EXPECT_FALSE(manager->HasDebugger());
    project.last = nullptr;
    EXPECT_EQ(project.script->alive, 0);
}

TEST_F(DebugManagerTest, ValueRequestsReadAndWriteThroughTheVariables) {
    StartLocal();
    // The keys are the fake's own spelling of a request: kind, then its arguments joined by
    // colons. "system:1:5:-1" therefore answers the request with 1, 5 and -1 below.
    project.script->values = {{"system:1:5:-1", 42}, {"internal:7:3", -8}, {"name:Счётчик", 9}, {"array:A:2", 11}};
    // The value starts as 1, so the 42 read afterwards must have replaced it.
    DatabaseValueRequest system{com::Variant(LONG{1}), 1, 5, -1};
    EXPECT_TRUE(Send(DebugValueRequests::ReadDatabaseVariable, system));
    EXPECT_EQ(system.value.Type(), VT_I4);
    EXPECT_EQ(system.value.Get().lVal, 42);
    InternalValueRequest internal{{}, 7, 3};
    EXPECT_TRUE(Send(DebugValueRequests::ReadInternalVariable, internal));
    EXPECT_EQ(internal.value.Get().lVal, -8);
    VariableValueRequest byName{{}, "Счётчик", 1};
    EXPECT_TRUE(Send(DebugValueRequests::ReadVariableByName, byName));
    EXPECT_EQ(byName.value.Get().lVal, 9);
    ArrayValueRequest element{"A", 2, {}};
    EXPECT_TRUE(Send(DebugValueRequests::ReadArrayElement, element));
    EXPECT_EQ(element.value.Get().lVal, 11);

    // The same requests are sent again for writing; only the value changes, so each write must
    // reach the variable that was read before.
    system.value = com::Variant(LONG{5});
    EXPECT_TRUE(Send(DebugValueRequests::WriteDatabaseVariable, system));
    internal.value = com::Variant(LONG{6});
    EXPECT_TRUE(Send(DebugValueRequests::WriteInternalVariable, internal));
    byName.value = com::Variant(LONG{7});
    EXPECT_TRUE(Send(DebugValueRequests::WriteVariableByName, byName));
    element.value = com::Variant(LONG{8});
    EXPECT_TRUE(Send(DebugValueRequests::WriteArrayElement, element));
    // A write is recorded as type and value: 3 is VT_I4, so "=3/5" is the LONG 5.
    EXPECT_EQ(project.script->calls,
              (Strings{"Get system:1:5:-1", "Get internal:7:3", "Get name:Счётчик", "Get array:A:2",
                       "Set system:1:5:-1=3/5", "Set internal:7:3=3/6", "Set name:Счётчик=3/7", "Set array:A:2=3/8"}));

    // A failing read leaves the value empty and shows nothing.
    project.script->failures["Get system"] = E_FAIL;
    project.script->values.clear();
    EXPECT_TRUE(Send(DebugValueRequests::ReadDatabaseVariable, system));
    // The request still held the 5 from the write above, so an empty value shows that a failed
    // read clears it and does not leave an old value to be taken for a new one.
    EXPECT_EQ(system.value.Type(), VT_EMPTY);
    EXPECT_TRUE(ide.seen.empty());
    // A failed read leaves the debugger open, unlike a failed setting or loading command.
    EXPECT_TRUE(manager->HasDebugger());
}

TEST_F(DebugManagerTest, EnumerationAnswersNamesUntilFoundIsZero) {
    StartLocal();
    project.script->localNames = {"счёт", "Флаг"};
    std::int32_t result = 0;
    EXPECT_TRUE(Send(DebugCommands::InitLocalVarsEnum, result));
    EXPECT_EQ(result, 1);
    Strings names;
    // The name starts with an old text to show that the last answer empties it.
    VarEnumRequest next{"старое", 1};
    // Two names and the closing answer take three requests; the guard stops the loop after five if
    // found never becomes 0.
    for (int guard = 0; guard < 5 && Send(DebugCommands::NextLocalVar, next) && next.found == 1; ++guard) {
        names.push_back(next.name);
    }
    EXPECT_EQ(names, (Strings{"счёт", "Флаг"}));
    EXPECT_EQ(next.name, "");

    // A failing call ends the enumeration the same way.
    project.script->failures = {{"InitAutoVarsEnum", E_FAIL}, {"GetNextLocalVar", E_FAIL}};
    EXPECT_TRUE(Send(DebugCommands::InitLocalVarsEnum, result));
    next = {"старое", 1};
    EXPECT_TRUE(Send(DebugCommands::NextLocalVar, next));
    EXPECT_EQ(next.name, "");
    EXPECT_EQ(next.found, 0);
    EXPECT_TRUE(Send(DebugCommands::InitAutoVarsEnum, result));
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(Send(DebugCommands::InitGlobalVarsEnum, result));
    EXPECT_EQ(result, 1);
    // No global names were given to the script, so the very first answer ends this enumeration.
    next = {"старое", 1};
    EXPECT_TRUE(Send(DebugCommands::NextGlobalVar, next));
    EXPECT_EQ(next.found, 0);
    EXPECT_TRUE(ide.seen.empty());
}

TEST_F(DebugManagerTest, WithoutADebuggerCommandsAnswerZeroAndShowNothing) {
    std::int32_t result = 1;
    for (const std::uint32_t code : {DebugCommands::Restart, DebugCommands::StepOver, DebugCommands::RunCycle,
                                     DebugCommands::InitLocalVarsEnum, DebugCommands::CloseDebugger}) {
        // Set back to 1 for each code, so that every 0 is an answer of its own and not left from
        // the code before. CloseDebugger is only checked to be taken; its number is not compared.
        result = 1;
        EXPECT_TRUE(Send(code, result));
        if (code != DebugCommands::CloseDebugger) {
            EXPECT_EQ(result, 0);
        }
    }
    BreakPointRequest point{"main.ftx", 2, 14, 1};
    EXPECT_TRUE(Send(DebugCommands::InsertBreakPoint, point));
    // The flag went in as 1, so with no debugger the manager still has to write the refusal.
    EXPECT_EQ(point.flag, 0);
    VarEnumRequest next{"старое", 1};
    EXPECT_TRUE(Send(DebugCommands::NextAutoVar, next));
    EXPECT_EQ(next.found, 0);
    EXPECT_TRUE(ide.seen.empty());
    // A command never creates a debugger on its own; that is left to the requests that start
    // debugging.
    EXPECT_TRUE(project.created.empty());
    // Codes outside the table are left to others.
    EXPECT_FALSE(Send(0x10000001, result));
    EXPECT_FALSE(Send(0x10000090, result));
}

TEST_F(DebugManagerTest, EventsBecomeRequestsForTheIde) {
    StartRemote();
    // The events come straight from the fake to the sink that the manager connected to it, outside
    // any request.
    project.last->FireEvents([](IVLDebuggerCallback& sink) {
        sink.SetPause();
        sink.SendNotify(com::Bstr::FromUtf8("Нет связи с модулем").Get());
        sink.DebugRolling(com::Bstr::FromUtf8("Журнал: пуск").Get());
        // Of the two commands only 1 reaches the IDE, as "refused"; 2 leaves nothing in the
        // expected list.
        sink.SendCommandToIDE(2);
        sink.SendCommandToIDE(1);
    });
    EXPECT_EQ(ide.seen, (Strings{"paused", "Нет связи с модулем", "8 Журнал: пуск", "refused"}));
}

// A debugger that asks to end the session (its controller is lost) is asked nothing more: every request would only
// report the loss again. Closing it still says that debugging ended, once.
TEST_F(DebugManagerTest, AnEndedSessionReachesTheDebuggerNoMore) {
    StartRemote();
    project.last->FireEvents([](IVLDebuggerCallback& sink) { sink.SendCommandToIDE(1); });
    EXPECT_EQ(ide.seen, (Strings{"refused"}));
    // The manager counts as having no debugger from the moment of the event, before anyone asks to
    // close it. The later requests below therefore answer as if none had been created.
    EXPECT_FALSE(manager->HasDebugger());
    std::int32_t result = 1;
    EXPECT_TRUE(Send(DebugCommands::StepOver, result));
    EXPECT_EQ(result, 0);
    std::uint8_t mode = 3;
    EXPECT_TRUE(Send(DebugCommands::SetDebugMode, mode));
    VariableValueRequest value{{}, "уровень", 1};
    EXPECT_TRUE(Send(DebugValueRequests::ReadVariableByName, value));
    // StartRemote emptied the record, so an empty list means that neither the step, nor the
    // setting, nor the read got through.
    EXPECT_TRUE(project.script->calls.empty()) << ::testing::PrintToString(project.script->calls);
    std::int32_t exit = 1;
    EXPECT_TRUE(Send(DebugCommands::CloseDebugger, exit));
    // The second request finds nothing left to close, so the closing text appears once in the list
    // below.
    EXPECT_TRUE(Send(DebugCommands::CloseDebugger, exit));
    EXPECT_EQ(ide.seen, (Strings{"refused", "Выход из отладчика"}));
    project.last = nullptr;
    EXPECT_EQ(project.script->alive, 0);
}

TEST_F(DebugManagerTest, SinkAnswersOnlyItsOwnInterfaces) {
    IVLDebuggerCallback& sink = *manager;
    void* object = nullptr;
    EXPECT_EQ(sink.QueryInterface(IID_IUnknown, &object), S_OK);
    EXPECT_EQ(object, &sink);
    EXPECT_EQ(sink.QueryInterface(IID_IVLDebuggerCallback, &object), S_OK);
    EXPECT_EQ(object, &sink);
    EXPECT_EQ(sink.QueryInterface(IID_IVLDebugger, &object), E_NOINTERFACE);
    // The pointer still held the sink from the query before, so null shows that a refused query
    // clears it, as COM requires.
    EXPECT_EQ(object, nullptr);
    // The answers are not a running count, or Release could not give more than AddRef did. The
    // fixture's unique_ptr owns the manager, so a Release from a debugger must not destroy it.
    EXPECT_EQ(sink.AddRef(), 1u);
    EXPECT_EQ(sink.Release(), 2u);
}

} // namespace

} // namespace studio
