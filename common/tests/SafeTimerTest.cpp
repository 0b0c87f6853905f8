/*
 * Checks common::SafeTimer and its CTimerHost by running real timers on the test thread. A tick
 * reaches its callback while that thread pumps messages, so the tests start timers, hand control
 * to PumpUntil and then look at what the callbacks counted. Ids are slots of the host's table, and
 * -1 stands for a timer that is not running. The fixture gives its tests a fresh host, which is
 * why they can expect ids to begin at 0.
 */
#include "common/SafeTimer.h"

#include "platform/win/MessageQueue.h"

#include <gtest/gtest.h>
#include <thread>

using namespace std::chrono_literals;

namespace {

// Runs the thread's message loop until the condition holds or the time is up.
bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 5s) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        win::Message message{};
        // The short wait brings the loop back to the condition and the deadline even when no
        // message comes.
        if (win::WaitMessage(10ms) && win::PeekMessage(message, nullptr, true)) {
            win::DispatchMessage(message);
        }
    }
    return true;
}

class SafeTimerTest : public testing::Test {
protected:
    common::SafeTimer::CTimerHost host;
};

TEST_F(SafeTimerTest, IdsAreTableSlotsReusedLowestFirst) {
    const auto noop = [](std::uint32_t) {};
    common::SafeTimer first(host, noop), second(host, noop), third(host, noop), fourth(host, noop);
    ASSERT_TRUE(first.Start(1000));
    ASSERT_TRUE(second.Start(1000));
    ASSERT_TRUE(third.Start(1000));
    EXPECT_EQ(first.GetId(), 0);
    EXPECT_EQ(second.GetId(), 1);
    EXPECT_EQ(third.GetId(), 2);

    // Stopping frees slot 1, which fourth then takes. When second starts again, slots 0 to 2 are
    // in use, so it gets 3 and not its old id.
    second.Stop();
    EXPECT_EQ(second.GetId(), -1);
    ASSERT_TRUE(fourth.Start(1000));
    EXPECT_EQ(fourth.GetId(), 1);
    ASSERT_TRUE(second.Start(1000));
    EXPECT_EQ(second.GetId(), 3);

    // Restarting a running timer gives up its own slot first.
    ASSERT_TRUE(first.Start(500));
    EXPECT_EQ(first.GetId(), 0);
}

TEST_F(SafeTimerTest, KillingUnknownOrStoppedIdsChangesNothing) {
    int ticks = 0;
    common::SafeTimer kept(host, [&ticks](std::uint32_t) { ++ticks; });
    ASSERT_TRUE(kept.Start(10));
    const int stopped = host.SetTimer(1000, [](std::uint32_t) {});
    ASSERT_EQ(stopped, 1);
    host.KillTimer(stopped);

    // The three ids are one already killed, one not handed out, and the -1 of a stopped timer.
    host.KillTimer(stopped);
    host.KillTimer(57);
    host.KillTimer(-1);

    // Getting 1 and then 2 shows that the extra kills neither freed slot 0 of the running timer
    // nor put slot 1 up for use twice.
    EXPECT_EQ(host.SetTimer(1000, [](std::uint32_t) {}), 1);
    EXPECT_EQ(host.SetTimer(1000, [](std::uint32_t) {}), 2);
    EXPECT_TRUE(PumpUntil([&ticks] { return ticks >= 2; }));
    // These ids came straight from the host and have no SafeTimer to stop them.
    host.KillTimer(1);
    host.KillTimer(2);
}

TEST_F(SafeTimerTest, TicksArriveOnTheHostThreadsLoopWithTheTickTime) {
    const std::thread::id self = std::this_thread::get_id();
    std::vector<std::uint32_t> times;
    bool onHostThread = true;
    common::SafeTimer timer(host, [&](std::uint32_t tickTime) {
        times.push_back(tickTime);
        onHostThread = onHostThread && std::this_thread::get_id() == self;
    });
    ASSERT_TRUE(timer.Start(10));
    ASSERT_TRUE(PumpUntil([&times] { return times.size() >= 3; }));
    timer.Stop();
    EXPECT_TRUE(onHostThread);
    // The signed difference keeps the order right when the 32-bit tick count wraps: 0xFFFFFFF0 -
    // 0x10 is 0xFFFFFFE0, which reads as -32.
    EXPECT_LE(static_cast<std::int32_t>(times[0] - times[2]), 0);

    const std::size_t seen = times.size();
    // Pumps for five periods, so a tick still coming after Stop would be counted.
    PumpUntil([] { return false; }, 50ms);
    EXPECT_EQ(times.size(), seen);
}

struct Owner {
    explicit Owner(common::SafeTimer::CTimerHost& host) : timer(host, *this, &Owner::OnTick) {}

    // Stops its own timer at the start of each tick and starts it again at the end, as the run loop does.
    void OnTick(std::uint32_t) {
        timer.Stop();
        ++ticks;
        // The third tick does not restart the timer, so it ends stopped with id -1.
        if (ticks < 3) {
            timer.Start(10);
        }
    }

    common::SafeTimer timer;
    int ticks = 0;
};

TEST_F(SafeTimerTest, CallbackMayStopAndRestartItsOwnTimer) {
    Owner owner(host);
    ASSERT_TRUE(owner.timer.Start(10));
    ASSERT_TRUE(PumpUntil([&owner] { return owner.ticks >= 3; }));
    EXPECT_EQ(owner.timer.GetId(), -1);
    PumpUntil([] { return false; }, 50ms);
    EXPECT_EQ(owner.ticks, 3);
}

TEST(SafeTimerHostTest, ProcessHostIsCreatedOnceOnFirstUse) {
    common::SafeTimer::CTimerHost& host = common::SafeTimer::CTimerHost::Instance();
    EXPECT_EQ(&host, &common::SafeTimer::CTimerHost::Instance());
    int ticks = 0;
    common::SafeTimer timer(host, [&ticks](std::uint32_t) { ++ticks; });
    ASSERT_TRUE(timer.Start(10));
    EXPECT_TRUE(PumpUntil([&ticks] { return ticks >= 1; }));
}

} // namespace
