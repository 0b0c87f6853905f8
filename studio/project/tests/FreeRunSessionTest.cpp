// A program run on its own in the project's debugging session: the debug manager on a debugger thread of its own, over
// a debugger that runs a cycle at each tick of its timer as the local debugger does, and the session on the test's
// thread, which serves the mediator only when it looks at its queue.

#include "DebugSessionFixture.h"
#include "platform/com/Bstr.h"
#include "platform/win/MessageQueue.h"
#include "studio/debugging/CDebugManager.h"
#include "studio/debugging/tests/FakeDebugger.h"

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace studio {

namespace {

using namespace debug_session_test;
using namespace std::chrono_literals;
using testing::FakeDebugger;
using testing::FakeDebuggerScript;

// The run of the program on the debugger thread: at each tick one cycle, its end first and then the place; a pause
// (asked for, or a breakpoint reached at the end of the cycle `breakpointAt`) stops the timer, and a pause the
// debugger came to itself is reported after the place.
class TickingRun {
public:
    explicit TickingRun(FakeDebuggerScript& script) {
        script.onRun = [this](FakeDebugger& debugger, RunMode) {
            debugger_ = &debugger;
            paused_ = false;
            Tick();
            if (!paused_)
                timer_ = win::SetTimer(nullptr, 0, 1, [this](win::HWND, std::uintptr_t, std::uint32_t) { Tick(); });
        };
        script.onPause = [this](FakeDebugger&) { Stop(); };
    }

    std::atomic<int> cycles{0};
    std::atomic<int> breakpointAt{0};

private:
    void Tick() {
        if (paused_)
            return;
        const int cycle = ++cycles;
        debugger_->FireEvents([](IVLDebuggerCallback& sink) { sink.EndOfCycle(); });
        const bool breakpoint = cycle == breakpointAt;
        const bool pausedHere = paused_ || breakpoint;
        if (breakpoint)
            Stop();
        debugger_->FireEvents([breakpoint](IVLDebuggerCallback& sink) {
            sink.SetCurrentFile(com::Bstr::FromUtf8("Котёл.dfb").Get());
            sink.SetCurrentPos(302, breakpoint ? 7 : 1);
        });
        if (pausedHere)
            debugger_->FireEvents([](IVLDebuggerCallback& sink) { sink.SetPause(); });
    }
    void Stop() {
        paused_ = true;
        if (timer_ != 0)
            win::KillTimer(nullptr, timer_);
        timer_ = 0;
    }

    FakeDebugger* debugger_ = nullptr;
    bool paused_ = true;
    std::uintptr_t timer_ = 0;
};

// The IDE's debugger thread: the debug manager, and a loop that serves the mediator and the timer.
class DebuggerThread {
public:
    explicit DebuggerThread(DebugSession session) {
        std::promise<std::uint32_t> started;
        auto id = started.get_future();
        thread_ = std::thread([&started, &session] {
            mediator::Mediator& mediator = mediator::Mediator::Instance();
            mediator.RegisterThread();
            {
                CDebugManager manager(std::move(session));
                started.set_value(win::GetCurrentThreadId());
                mediator.RunThreadMessageLoop();
            }
            mediator.UnregisterThread();
        });
        threadId_ = id.get();
    }
    ~DebuggerThread() {
        win::PostThreadMessage(threadId_, win::WM_QUIT, 0, 0);
        thread_.join();
    }

private:
    std::thread thread_;
    std::uint32_t threadId_ = 0;
};

class FreeRunSessionTest : public ProjectFixture {
protected:
    void SetUp() override {
        ProjectFixture::SetUp();
        mediator::Mediator::Instance().RegisterThread();
        ASSERT_TRUE(manager_->SetProjectFilePath(Path("p.fbp")));
        manager_->SetTargetCode(4 | (0x0202u << 16), 13);
        manager_->AddFileEntry("Котёл.dfb", {DiagramDocument, FrameState::Program, 0});
        diagram_.SetPathName(Path("Котёл.dfb"));
        diagram_.SetFrameState({DiagramDocument, FrameState::Program, 0});
        manager_->GetModel().SetFileDocument("Котёл.dfb", &diagram_);
        manager_->SetHandMode(DebugModes::Automatic);

        DebugSessionServices services;
        services.translateProject = [] { return true; };
        services.openDocument = [this](const std::string& file) {
            return manager_->GetModel().GetFileEntry(file)->document;
        };
        services.showCycleCounter = [this](int done, int total) {
            counter_.push_back(std::to_string(done) + " : " + std::to_string(total));
        };
        services.later = [this](std::function<void()> work) {
            if (defers_)
                deferred_.push_back(std::move(work));
            else
                work();
        };
        session_ = std::make_unique<ProjectDebugSession>(*manager_, output_, services, mediator::Mediator::Instance());
        debuggerThread_ = std::make_unique<DebuggerThread>(
            DebugSession{[] {
                             return VLTargetCode{4, 0x0202, 13};
                         },
                         [] { return 0; },
                         [this](const CLSID&, IUnknown** object) {
                             const auto debugger = com::MakeObject<FakeDebugger>(script_);
                             return debugger->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(object));
                         }});
        ASSERT_TRUE(session_->RunProject());
        counter_.clear();
        diagram_.marks.clear();
    }
    void TearDown() override {
        session_->StopDebug();
        debuggerThread_.reset();
        session_.reset();
        mediator::Mediator::Instance().UnregisterThread();
        ProjectFixture::TearDown();
    }

    // Serves the test's thread as the interface thread's loop does, until done or the time is up.
    static bool ServeUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 5s) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            win::Message message{};
            if (win::WaitMessage(10ms) && win::PeekMessage(message, nullptr, true))
                mediator::Mediator::Instance().DispatchThreadMessage(message.message);
        }
        return true;
    }
    static void ServeFor(std::chrono::milliseconds time) {
        ServeUntil([] { return false; }, time);
    }

    std::shared_ptr<FakeDebuggerScript> script_ = std::make_shared<FakeDebuggerScript>();
    TickingRun run_{*script_};
    RecordingOutput output_;
    RecordingDocument diagram_;
    std::unique_ptr<ProjectDebugSession> session_;
    std::unique_ptr<DebuggerThread> debuggerThread_;
    std::vector<std::string> counter_;
    bool defers_ = false;
    std::vector<std::function<void()>> deferred_;
};

// The count is kept on the debugger thread: the run stops after exactly that many cycles however late the interface
// thread looks, and the counter box shows each of them; "Выполнить" runs the count again.
TEST_F(FreeRunSessionTest, ACycleCountStopsTheRunAfterExactlyThatManyCycles) {
    manager_->SetCycleCountMode(1);
    manager_->SetCycleCount(4);
    ASSERT_TRUE(session_->RunProgram());
    // The interface thread busy elsewhere for longer than the cycles take.
    std::this_thread::sleep_for(150ms);
    ASSERT_TRUE(ServeUntil([this] { return !session_->IsRunning(); }));
    ServeFor(100ms);
    EXPECT_EQ(run_.cycles, 4);
    EXPECT_EQ(counter_, (std::vector<std::string>{"1 : 4", "2 : 4", "3 : 4", "4 : 4"}));
    EXPECT_EQ(session_->GetCyclesDone(), 0);

    ASSERT_TRUE(session_->RunProgram());
    std::this_thread::sleep_for(150ms);
    ASSERT_TRUE(ServeUntil([this] { return !session_->IsRunning(); }));
    ServeFor(100ms);
    EXPECT_EQ(run_.cycles, 8);
    EXPECT_EQ(counter_.size(), 8u);
    EXPECT_EQ(counter_.back(), "4 : 4");
}

// A breakpoint reached while the program runs on its own: its place is marked as soon as the pause arrives, without
// waiting for the view's next turn to follow the run.
TEST_F(FreeRunSessionTest, ABreakpointReachedWhileRunningIsShownAtOnce) {
    defers_ = true;
    run_.breakpointAt = 3;
    ASSERT_TRUE(session_->RunProgram());
    ASSERT_TRUE(ServeUntil([this] { return !session_->IsRunning(); }));
    EXPECT_EQ(run_.cycles, 3);
    ASSERT_FALSE(diagram_.marks.empty());
    EXPECT_EQ(diagram_.marks.back(), "element 302:7");
    // The turn left for later finds nothing more to show.
    const std::vector<std::string> marks = diagram_.marks;
    for (const auto& work : deferred_)
        work();
    EXPECT_EQ(diagram_.marks, marks);
}

// Stop while the program runs: whatever the run posted before it stopped has been handled when Stop returns, and
// nothing arrives afterwards to move the counter or the marks of a session that is over.
TEST_F(FreeRunSessionTest, StopWhileRunningLeavesNoLateEvent) {
    ASSERT_TRUE(session_->RunProgram());
    ASSERT_TRUE(ServeUntil([this] { return counter_.size() >= 3; }));
    ASSERT_TRUE(session_->StopDebug());
    EXPECT_FALSE(session_->IsDebugging());
    const int cycles = run_.cycles;
    const std::vector<std::string> counter = counter_;
    const std::vector<std::string> marks = diagram_.marks;
    ASSERT_FALSE(marks.empty());
    EXPECT_EQ(marks.back(), "values cleared");
    ServeFor(200ms);
    EXPECT_EQ(run_.cycles, cycles);
    EXPECT_EQ(counter_, counter);
    EXPECT_EQ(diagram_.marks, marks);
    EXPECT_EQ(counter_.size(), static_cast<std::size_t>(cycles));
}

} // namespace

} // namespace studio
