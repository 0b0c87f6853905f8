/*
 * Exercises Windows-style message queues, one for each thread: posting, sending between threads,
 * filters, windows, registered messages and timers. A test either pumps its own thread's queue or
 * starts a LoopThread, whose setup creates windows there so that their procedures and timer ticks
 * run on that thread. Posted messages and ticks reach a procedure only when they are retrieved and
 * dispatched, while a send from another thread is also taken while its receiver waits. The test
 * thread's queue outlasts a single test, so the fixture empties it after each one.
 */
#include "platform/win/MessageQueue.h"

#include "platform/win/Clock.h"
#include "testing/WaitUntil.h"

#include <atomic>
#include <future>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <sys/prctl.h>
#include <thread>
#include <vector>

namespace win {
namespace {

using namespace std::chrono_literals;

// A thread running a message loop, as the IDE's debugger thread does; setup runs on the thread
// first and may create windows and timers there.
class LoopThread {
public:
    // Returns only once setup has run and the thread's id is known, so a window handle that setup
    // stores in a caller's variable can be used at once. The thread makes its queue before it
    // gives out the id, because a post to a thread without a queue fails.
    explicit LoopThread(std::function<void()> setup = {}) {
        std::promise<uint32_t> started;
        std::future<uint32_t> id = started.get_future();
        thread_ = std::thread([this, setup = std::move(setup), &started] {
            Message msg{};
            PeekMessage(msg, nullptr, false); // creates the queue
            if (setup) {
                setup();
            }
            started.set_value(GetCurrentThreadId());
            // GetMessage returns false on WM_QUIT, which ends the loop and leaves the exit code in
            // wParam.
            while (GetMessage(msg)) {
                DispatchMessage(msg);
            }
            exitCode_ = int(msg.wParam);
        });
        threadId_ = id.get();
    }

    ~LoopThread() { Stop(); }

    void Stop() {
        // Makes a second call do nothing, as when a test calls Stop and the destructor follows.
        if (thread_.joinable()) {
            PostThreadMessage(threadId_, WM_QUIT, 0, 0);
            thread_.join();
        }
    }

    uint32_t ThreadId() const { return threadId_; }
    int ExitCode() const { return exitCode_; }

private:
    std::thread thread_;
    uint32_t threadId_ = 0;
    // Stays -1 until the loop has ended, so it is meaningful only after Stop.
    std::atomic<int> exitCode_{-1};
};

// Pumps the calling thread's messages for a while, dispatching them.
void PumpFor(std::chrono::milliseconds duration) {
    const auto end = std::chrono::steady_clock::now() + duration;
    Message msg{};
    for (auto now = std::chrono::steady_clock::now(); now < end; now = std::chrono::steady_clock::now()) {
        // Waits no longer than the time left. Less than a millisecond is cut to 0, so the last
        // fraction is spent polling. The peek is checked as well, since a wait that succeeded need
        // not leave a message to retrieve.
        if (WaitMessage(std::chrono::duration_cast<std::chrono::milliseconds>(end - now)) &&
            PeekMessage(msg, nullptr, true)) {
            DispatchMessage(msg);
        }
    }
}

// Pumps the calling thread's messages until the condition holds, for at most a minute (far above what a loaded
// machine takes); whether it holds.
bool PumpUntil(const std::function<bool()>& condition) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    Message msg{};
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        // The short wait has the condition looked at again even if no message comes, as when
        // another thread makes it true.
        if (WaitMessage(10ms) && PeekMessage(msg, nullptr, true)) {
            DispatchMessage(msg);
        }
    }
    return true;
}

// Drops the calling thread's pending messages and timers so that tests stay independent.
class MessageQueueTest : public testing::Test {
protected:
    void TearDown() override {
        // Windows go first and take their messages and timers with them, so the loop below meets
        // only what was posted to the thread. A timer set without a window is not covered, and the
        // test that sets one has to kill it.
        for (HWND window : windows_) {
            DestroyWindow(window);
        }
        Message msg{};
        while (PeekMessage(msg, nullptr, true) && msg.message != WM_QUIT) {
        }
    }

    // For windows of the test's own thread; TearDown destroys them, so the test need not.
    HWND Window(WindowProc proc) {
        windows_.push_back(CreateMessageWindow("STATIC", "Test", std::move(proc)));
        return windows_.back();
    }

    std::vector<HWND> windows_;
};

TEST_F(MessageQueueTest, ThreadIdsAreSmallStableAndDistinct) {
    const uint32_t mine = GetCurrentThreadId();
    EXPECT_NE(mine, 0u);
    EXPECT_EQ(GetCurrentThreadId(), mine);
    uint32_t other = 0;
    std::thread([&] { other = GetCurrentThreadId(); }).join();
    EXPECT_NE(other, 0u);
    EXPECT_NE(other, mine);
}

TEST_F(MessageQueueTest, PostedThreadMessagesArriveInOrderOnTheOtherThread) {
    std::promise<uint32_t> ready;
    // Needs no lock, because the test reads it only after joining the receiver.
    std::vector<Message> received;
    std::thread receiver([&] {
        Message msg{};
        // The queue must exist before the id is handed over, or the first post could fail.
        PeekMessage(msg, nullptr, false);
        ready.set_value(GetCurrentThreadId());
        while (GetMessage(msg)) {
            received.push_back(msg);
        }
    });
    const uint32_t receiverId = ready.get_future().get();
    const uint32_t before = GetTickCount();
    EXPECT_TRUE(PostThreadMessage(receiverId, WM_USER + 1, 11, -1));
    // All bits set, to show that wParam keeps its full width on the way.
    EXPECT_TRUE(PostThreadMessage(receiverId, WM_APP, ~uintptr_t(0), 22));
    EXPECT_TRUE(PostThreadMessage(receiverId, WM_QUIT, 0, 0));
    receiver.join();

    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].hwnd, nullptr);
    EXPECT_EQ(received[0].message, WM_USER + 1);
    EXPECT_EQ(received[0].wParam, 11u);
    EXPECT_EQ(received[0].lParam, -1);
    // The difference is unsigned, so a time stamp earlier than the first reading would wrap to a
    // huge number and fail too.
    EXPECT_LT(received[0].time - before, 5000u);
    EXPECT_EQ(received[1].message, WM_APP);
    EXPECT_EQ(received[1].wParam, ~uintptr_t(0));
    // The thread has ended: its queue is gone.
    EXPECT_FALSE(PostThreadMessage(receiverId, WM_USER, 0, 0));
}

TEST_F(MessageQueueTest, PostingToAThreadWithoutQueueFails) {
    std::promise<uint32_t> id;
    std::promise<void> finish;
    // The thread stays alive until finish is set, so the post fails for want of a queue and not
    // for want of a thread.
    std::thread idle([&] {
        id.set_value(GetCurrentThreadId());
        finish.get_future().wait();
    });
    EXPECT_FALSE(PostThreadMessage(id.get_future().get(), WM_USER, 0, 0));
    finish.set_value();
    idle.join();
    EXPECT_FALSE(PostThreadMessage(0xFFFFFFF0u, WM_USER, 0, 0));
}

TEST_F(MessageQueueTest, QuitEndsGetMessageAfterThePostedMessages) {
    PostMessage(nullptr, WM_USER, 1, 0);
    PostQuitMessage(7);
    // Posted after the quit and still delivered before it: the quit waits until no posted message
    // is left.
    PostMessage(nullptr, WM_USER, 2, 0);
    Message msg{};
    ASSERT_TRUE(GetMessage(msg));
    EXPECT_EQ(msg.wParam, 1u);
    ASSERT_TRUE(GetMessage(msg));
    EXPECT_EQ(msg.wParam, 2u);
    EXPECT_FALSE(GetMessage(msg));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 7u);
    // The quit is reported once and does not stay behind.
    EXPECT_FALSE(PeekMessage(msg, nullptr, true));

    LoopThread loop;
    // Stop posts a second WM_QUIT with code 0, but the loop has to end at the first, so the exit
    // code is 3.
    PostThreadMessage(loop.ThreadId(), WM_QUIT, 3, 0);
    loop.Stop();
    EXPECT_EQ(loop.ExitCode(), 3);
}

TEST_F(MessageQueueTest, FiltersTakeOnlyMatchingMessagesButAlwaysQuit) {
    const uint32_t wake = RegisterWindowMessage("MEDIATOR_MESSAGE");
    const HWND window = Window([](HWND, uint32_t, uintptr_t, intptr_t) { return intptr_t(0); });
    PostMessage(nullptr, WM_USER, 1, 0);
    PostMessage(window, WM_USER, 2, 0);
    PostMessage(nullptr, wake, 3, 0);

    Message msg{};
    // A range of one number picks the last of three messages and passes over the two posted
    // earlier, which stay in the queue.
    ASSERT_TRUE(GetMessage(msg, nullptr, wake, wake));
    EXPECT_EQ(msg.wParam, 3u);
    ASSERT_TRUE(PeekMessage(msg, window, true));
    EXPECT_EQ(msg.wParam, 2u);
    EXPECT_EQ(msg.hwnd, window);
    // Message 1 is still waiting, but it belongs to the thread and not to this window.
    EXPECT_FALSE(PeekMessage(msg, window, true));

    ASSERT_TRUE(PeekMessage(msg, nullptr, false));
    EXPECT_EQ(msg.wParam, 1u);
    ASSERT_TRUE(PeekMessage(msg, nullptr, true)); // not removed by the first look
    EXPECT_EQ(msg.wParam, 1u);

    PostQuitMessage(0);
    // The filter matches neither the quit's number nor its missing window, yet the quit gets
    // through; otherwise a filtered loop could never be ended.
    EXPECT_FALSE(GetMessage(msg, window, wake, wake));
    EXPECT_EQ(msg.message, WM_QUIT);
}

TEST_F(MessageQueueTest, WaitMessageWaitsForAPostOrTheTimeOut) {
    auto start = std::chrono::steady_clock::now();
    // Relies on an empty queue, which the fixture leaves behind after each test.
    EXPECT_FALSE(WaitMessage(50ms));
    EXPECT_GE(std::chrono::steady_clock::now() - start, 50ms);

    const uint32_t self = GetCurrentThreadId();
    std::thread poster([self] {
        std::this_thread::sleep_for(30ms);
        PostThreadMessage(self, WM_USER, 0, 0);
    });
    start = std::chrono::steady_clock::now();
    EXPECT_TRUE(WaitMessage(10s));
    // Well below the time-out of 10 s, so the wait must have been ended by the post.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    poster.join();
    Message msg{};
    // The wait only reported the message; it is still there to be taken.
    EXPECT_TRUE(PeekMessage(msg, nullptr, true));
    EXPECT_EQ(msg.message, WM_USER);
}

TEST_F(MessageQueueTest, RegisteredMessagesAreOneNumberPerNameIgnoringCase) {
    const uint32_t mediator = RegisterWindowMessage("MEDIATOR_MESSAGE");
    // Registered messages have the numbers 0xC000 to 0xFFFF, apart from WM_USER and WM_APP.
    EXPECT_GE(mediator, 0xC000u);
    EXPECT_LE(mediator, 0xFFFFu);
    EXPECT_EQ(RegisterWindowMessage("mediator_message"), mediator);
    uint32_t fromOtherThread = 0;
    std::thread([&] { fromOtherThread = RegisterWindowMessage("Mediator_Message"); }).join();
    EXPECT_EQ(fromOtherThread, mediator);

    const uint32_t other = RegisterWindowMessage("UWM_ARE_YOU_ME");
    EXPECT_NE(other, mediator);
    // Case is ignored in Cyrillic names as well, not only in ASCII ones.
    EXPECT_EQ(RegisterWindowMessage("СООБЩЕНИЕ"), RegisterWindowMessage("сообщение"));
    EXPECT_EQ(RegisterWindowMessage(""), 0u);
}

TEST_F(MessageQueueTest, SendToOwnWindowCallsTheProcedureDirectly) {
    const HWND window = Window(
        [](HWND, uint32_t message, uintptr_t wParam, intptr_t lParam) { return intptr_t(message + wParam) + lParam; });
    EXPECT_TRUE(IsWindow(window));
    EXPECT_EQ(SendMessage(window, WM_USER, 5, 100), intptr_t(WM_USER + 105));
    Message msg{};
    // A send within one thread leaves nothing in the queue.
    EXPECT_FALSE(PeekMessage(msg, nullptr, true));
}

TEST_F(MessageQueueTest, SendAcrossThreadsRunsOnTheReceiverAndReturnsItsResult) {
    std::atomic<uint32_t> handledOn{0};
    HWND remote = nullptr;
    // The loop is declared after the variables its window procedure refers to, so it is destroyed,
    // and its thread joined, before they go. The message posted at the end may therefore still be
    // handled without harm.
    LoopThread loop([&] {
        remote = CreateMessageWindow("STATIC", "Remote", [&](HWND, uint32_t, uintptr_t wParam, intptr_t) {
            handledOn = GetCurrentThreadId();
            return intptr_t(wParam * 2);
        });
    });
    EXPECT_EQ(SendMessage(remote, WM_USER, 21, 0), 42);
    EXPECT_EQ(handledOn, loop.ThreadId());
    EXPECT_TRUE(PostMessage(remote, WM_USER, 1, 0));
}

TEST_F(MessageQueueTest, ThreadsSendingToEachOtherDoNotDeadlock) {
    // The receiver answers each request by sending back to the requester's window while the
    // requester still waits for its own send to finish.
    std::atomic<int> callbacks{0};
    // Runs on the test's thread while that thread is inside its own SendMessage, so a send that
    // only waited would hang here. For i = 3 the remote window sends 30, gets 31 back and returns
    // it, which is i * 10 + 1.
    const HWND local = Window([&](HWND, uint32_t, uintptr_t wParam, intptr_t) {
        ++callbacks;
        return intptr_t(wParam + 1);
    });
    HWND remote = nullptr;
    LoopThread loop([&] {
        remote = CreateMessageWindow("STATIC", "Remote", [&](HWND, uint32_t, uintptr_t wParam, intptr_t) {
            return SendMessage(local, WM_USER, wParam * 10, 0);
        });
    });
    for (uintptr_t i = 1; i <= 50; ++i) {
        EXPECT_EQ(SendMessage(remote, WM_USER, i, 0), intptr_t(i * 10 + 1));
    }
    EXPECT_EQ(callbacks, 50);

    // Both threads sending at the same time, each to the other's window.
    std::atomic<HWND> otherWindow{nullptr};
    std::atomic<bool> answered{false};
    // Zero means that no answer has come yet; the real answer is 5 + 1 = 6.
    std::atomic<intptr_t> otherResult{0};
    std::promise<void> go;
    std::shared_future<void> start = go.get_future().share();
    std::thread other([&] {
        otherWindow = CreateMessageWindow(
            "STATIC", "Other", [](HWND, uint32_t, uintptr_t wParam, intptr_t) { return intptr_t(wParam + 100); });
        start.wait();
        otherResult = SendMessage(local, WM_USER, 5, 0);
        Message msg{};
        // The thread goes on pumping after its own send has returned, because the test's send may
        // not have reached it yet.
        while (!answered) {
            if (PeekMessage(msg, nullptr, true)) {
                DispatchMessage(msg);
            } else {
                WaitMessage(10ms);
            }
        }
    });
    while (!otherWindow) {
        std::this_thread::yield();
    }
    go.set_value();
    EXPECT_EQ(SendMessage(otherWindow, WM_USER, 7, 0), 107);
    answered = true;
    // The other thread's send may still wait for this thread to take it.
    while (otherResult == 0) {
        // Nothing is peeked here, so the pending send has to be handled within WaitMessage itself.
        WaitMessage(10ms);
    }
    other.join();
    EXPECT_EQ(otherResult, 6);
}

TEST_F(MessageQueueTest, PendingSendsGetZeroWhenTheReceiverGoesAway) {
    std::atomic<HWND> remote{nullptr};
    std::promise<void> sendQueued;
    std::thread owner([&] {
        // A handled send would return 9, so the 0 expected below can only mean that it was given
        // up.
        remote =
            CreateMessageWindow("STATIC", "Remote", [](HWND, uint32_t, uintptr_t, intptr_t) { return intptr_t(9); });
        sendQueued.get_future().wait();
        std::this_thread::sleep_for(50ms);
        // The thread ends without ever handling the send: its windows go with it.
    });
    while (!remote) {
        std::this_thread::yield();
    }
    // The signal has to come before the send, which blocks. The owner's 50 ms of sleep give the
    // send time to be queued, and should it come later still, a window already gone gives 0 as
    // well.
    sendQueued.set_value();
    EXPECT_EQ(SendMessage(remote, WM_USER, 0, 0), 0);
    owner.join();
    EXPECT_FALSE(IsWindow(remote));
    EXPECT_FALSE(PostMessage(remote, WM_USER, 0, 0));
    EXPECT_EQ(SendMessage(remote, WM_USER, 0, 0), 0);
}

TEST_F(MessageQueueTest, DestroyedWindowDropsItsMessagesAndTimers) {
    int calls = 0;
    const HWND window = CreateMessageWindow("STATIC", "Doomed", [&](HWND, uint32_t, uintptr_t, intptr_t) {
        ++calls;
        return intptr_t(1);
    });
    // A message and a timer are both left pending, so that destroying the window has something to
    // drop.
    PostMessage(window, WM_USER, 0, 0);
    SetTimer(window, 1, 10);
    EXPECT_TRUE(DestroyWindow(window));
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(DestroyWindow(window));
    EXPECT_FALSE(PostMessage(window, WM_USER, 0, 0));
    EXPECT_EQ(SendMessage(window, WM_USER, 0, 0), 0);
    // The timer went with the window, so there is nothing to kill, and a new one cannot be set for
    // it.
    EXPECT_FALSE(KillTimer(window, 1));
    EXPECT_EQ(SetTimer(window, 1, 10), 0u);
    PumpFor(50ms);
    EXPECT_EQ(calls, 0);
}

TEST_F(MessageQueueTest, TimersTickOnTheOwningThreadAtAboutTheInterval) {
    // Guards both vectors, which the loop's thread fills while the test looks at their size.
    std::mutex lock;
    std::vector<uint32_t> threads;
    std::vector<uint32_t> times;
    HWND window = nullptr;
    LoopThread loop([&] {
        window = CreateMessageWindow("STATIC", "SafeTimerWnd",
                                     [](HWND, uint32_t, uintptr_t, intptr_t) { return intptr_t(0); });
    });
    // Set from this thread; the ticks still arrive on the window's thread.
    const uintptr_t id = SetTimer(window, 0, 50, [&](HWND hwnd, uintptr_t timerId, uint32_t tick) {
        const std::lock_guard guard(lock);
        EXPECT_EQ(hwnd, window);
        EXPECT_EQ(timerId, 0u);
        threads.push_back(GetCurrentThreadId());
        times.push_back(tick);
    });
    // The result only says that the timer was set: the timer's own id is 0, as its procedure sees
    // and as KillTimer takes it.
    EXPECT_NE(id, 0u);
    EXPECT_TRUE(testing_peers::WaitUntil([&] {
        const std::lock_guard guard(lock);
        return times.size() >= 3;
    }));
    EXPECT_TRUE(KillTimer(window, 0));
    // Joins the thread, so no tick can be added while the results are checked.
    loop.Stop();

    const std::lock_guard guard(lock);
    EXPECT_GE(times.size(), 3u);
    EXPECT_LE(times.size(), 13u);
    for (const uint32_t thread : threads) {
        EXPECT_EQ(thread, loop.ThreadId());
    }
}

// A thread's wait for its timer ends when the timer is due, not up to the kernel's default slack later.
TEST_F(MessageQueueTest, AThreadWaitingForATimerAsksForExactWakeUps) {
    std::promise<int> slack;
    std::thread thread([&slack] {
        const uintptr_t id = SetTimer(nullptr, 0, 10);
        Message msg{};
        GetMessage(msg);
        KillTimer(nullptr, id);
        // Timer slack is kept for each thread and given in nanoseconds, so it is read on the
        // thread that waited, once the wait is over.
        slack.set_value(prctl(PR_GET_TIMERSLACK));
    });
    thread.join();
    EXPECT_EQ(slack.get_future().get(), 1);
}

TEST_F(MessageQueueTest, MissedPeriodsCoalesceIntoOneTick) {
    const HWND window = Window([](HWND, uint32_t, uintptr_t, intptr_t) { return intptr_t(0); });
    SetTimer(window, 5, 200);
    std::this_thread::sleep_for(500ms); // two periods and a half missed
    Message msg{};
    ASSERT_TRUE(PeekMessage(msg, nullptr, true));
    EXPECT_EQ(msg.message, WM_TIMER);
    EXPECT_EQ(msg.hwnd, window);
    EXPECT_EQ(msg.wParam, 5u);
    // Ticks fell due at 200 and 400 ms, but the single message above stands for both.
    EXPECT_FALSE(PeekMessage(msg, nullptr, true));
}

TEST_F(MessageQueueTest, TimerWithoutProcedureReachesTheWindowProcedure) {
    std::vector<uintptr_t> ids;
    const HWND window = Window([&](HWND, uint32_t message, uintptr_t wParam, intptr_t lParam) {
        if (message == WM_TIMER) {
            // Without a timer procedure, lParam is 0 and wParam holds the timer's id.
            EXPECT_EQ(lParam, 0);
            ids.push_back(wParam);
        }
        return intptr_t(0);
    });
    EXPECT_EQ(SetTimer(window, 77, 10), 77u);
    ASSERT_TRUE(PumpUntil([&] { return !ids.empty(); }));
    EXPECT_TRUE(KillTimer(window, 77));
    EXPECT_EQ(ids.front(), 77u);
    // Intervals below 10 ms are raised to 10 ms.
    ids.clear();
    SetTimer(window, 78, 1);
    PumpFor(200ms);
    KillTimer(window, 78);
    // At 10 ms about 20 ticks fit into 200 ms; at the 1 ms asked for there could be some 200.
    EXPECT_LE(ids.size(), 25u);
}

TEST_F(MessageQueueTest, PostedMessagesComeBeforeTimerTicks) {
    const HWND window = Window([](HWND, uint32_t, uintptr_t, intptr_t) { return intptr_t(0); });
    SetTimer(window, 1, 10);
    // The timer is due long before the post, so arrival time alone would put the tick first.
    std::this_thread::sleep_for(30ms);
    PostMessage(window, WM_USER, 0, 0);
    Message msg{};
    ASSERT_TRUE(PeekMessage(msg, nullptr, true));
    EXPECT_EQ(msg.message, WM_USER);
    ASSERT_TRUE(PeekMessage(msg, nullptr, true));
    EXPECT_EQ(msg.message, WM_TIMER);
    KillTimer(window, 1);
}

TEST_F(MessageQueueTest, KilledTimerDeliversNothingMore) {
    const HWND window = Window([](HWND, uint32_t, uintptr_t, intptr_t) { return intptr_t(0); });
    int ticks = 0;
    SetTimer(window, 3, 10, [&](HWND, uintptr_t, uint32_t) { ++ticks; });
    std::this_thread::sleep_for(30ms);
    Message retrieved{};
    ASSERT_TRUE(PeekMessage(retrieved, nullptr, true));
    ASSERT_EQ(retrieved.message, WM_TIMER);

    EXPECT_TRUE(KillTimer(window, 3));
    EXPECT_FALSE(KillTimer(window, 3));
    // The message still names the timer, but the dispatch must not run the procedure of one that
    // has been killed.
    DispatchMessage(retrieved); // retrieved before the kill, dispatched after it
    PumpFor(100ms);
    EXPECT_EQ(ticks, 0);
}

TEST_F(MessageQueueTest, SettingATimerAgainReplacesIt) {
    const HWND window = Window([](HWND, uint32_t, uintptr_t, intptr_t) { return intptr_t(0); });
    int first = 0;
    int second = 0;
    SetTimer(window, 4, 10, [&](HWND, uintptr_t, uint32_t) { ++first; });
    // The same window and id replace the timer and its procedure instead of adding a second. No
    // message is pumped between the two calls, so the first procedure has no chance to run.
    SetTimer(window, 4, 10, [&](HWND, uintptr_t, uint32_t) { ++second; });
    EXPECT_TRUE(PumpUntil([&] { return second > 0; }));
    KillTimer(window, 4);
    EXPECT_EQ(first, 0);
    EXPECT_GT(second, 0);
}

TEST_F(MessageQueueTest, TimerProcedureMayRestartItsOwnTimer) {
    // The local debugger's run loop: stop the timer on entry to a tick, start it again on the way out.
    const HWND window = Window([](HWND, uint32_t, uintptr_t, intptr_t) { return intptr_t(0); });
    int ticks = 0;
    // The procedure refers to itself through this variable, so the variable must last as long as
    // the timer. The fifth tick kills the timer and does not set it again.
    TimerProc tick = [&](HWND hwnd, uintptr_t id, uint32_t) {
        EXPECT_TRUE(KillTimer(hwnd, id));
        if (++ticks < 5) {
            EXPECT_EQ(SetTimer(hwnd, id, 10, tick), id);
        }
    };
    SetTimer(window, 9, 10, tick);
    EXPECT_TRUE(PumpUntil([&] { return ticks == 5; }));
    // Several intervals long, so that a stray sixth tick would show.
    PumpFor(50ms);
    EXPECT_EQ(ticks, 5) << "no tick after the timer was left stopped";
}

TEST_F(MessageQueueTest, ThreadTimersGetIdsOfTheirOwn) {
    int ticks = 0;
    // Without a window, the id passed in does not name the timer: a new id is chosen and returned,
    // and only that one can kill it.
    const uintptr_t first = SetTimer(nullptr, 0, 10, [&](HWND hwnd, uintptr_t, uint32_t) {
        EXPECT_EQ(hwnd, nullptr);
        ++ticks;
    });
    const uintptr_t second = SetTimer(nullptr, 0, 10);
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, 0u);
    EXPECT_NE(first, second);
    // Passing the id of a living thread timer replaces that timer and keeps its id. Both
    // procedures count into ticks, so the test passes whichever of them runs.
    EXPECT_EQ(SetTimer(nullptr, first, 20, [&](HWND, uintptr_t, uint32_t) { ++ticks; }), first);
    EXPECT_TRUE(KillTimer(nullptr, second));
    EXPECT_TRUE(PumpUntil([&] { return ticks > 0; }));
    EXPECT_TRUE(KillTimer(nullptr, first));
}

} // namespace
} // namespace win
