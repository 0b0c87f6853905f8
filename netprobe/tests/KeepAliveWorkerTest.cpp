// The keep-alive worker: beats at its period, and stopping waits for a beat under way but not for a period.

#include "netprobe/KeepAliveWorker.h"

#include <atomic>
#include <gtest/gtest.h>

namespace netprobe {

namespace {

using namespace std::chrono_literals;

// Runs the worker with short, long and slow beats and checks what holds once it has stopped.
// Counters and flags set inside the beat are read back by the test's thread.
TEST(KeepAliveWorkerTest, BeatsAtItsPeriodUntilStopped) {
    std::atomic<int> beats{0};
    KeepAliveWorker worker(10ms, [&] { ++beats; });
    // The deadline ends the wait on a worker that never beats, so the check below fails instead of
    // hanging.
    const auto deadline = std::chrono::steady_clock::now() + 2s;
    while (beats < 3 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_GE(beats, 3);
    worker.Stop();
    const int stopped = beats;
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(beats, stopped);
    // A second Stop must do no harm.
    worker.Stop();
}

TEST(KeepAliveWorkerTest, StoppingDoesNotWaitForThePeriod) {
    int beats = 0;
    const auto started = std::chrono::steady_clock::now();
    {
        KeepAliveWorker worker(1h, [&] { ++beats; });
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, 1s);
    EXPECT_EQ(beats, 0);
}

TEST(KeepAliveWorkerTest, StoppingWaitsForTheBeatUnderWay) {
    std::atomic<bool> inBeat{false};
    std::atomic<bool> finished{false};
    KeepAliveWorker worker(1ms, [&] {
        inBeat = true;
        std::this_thread::sleep_for(100ms);
        finished = true;
    });
    // Stop has to be called inside the 100 ms beat, otherwise nothing would be waited for.
    while (!inBeat) {
        std::this_thread::sleep_for(1ms);
    }
    worker.Stop();
    EXPECT_TRUE(finished) << "what the beat uses may go once Stop returns";
}

} // namespace

} // namespace netprobe
