/*
 * Tests a mutex found by its name, held against another process, another thread and a second
 * object in the same thread. Wait reports by its result whether the mutex was taken within the
 * time given, and the tests judge exclusion by that result or by a counter file that loses
 * increments when holders overlap. Lock files are expected in one folder below the fixture's
 * runtime folder.
 */
#include "platform/win/NamedMutex.h"

#include "testing/TemporaryFolder.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace win {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Lock files go to a runtime folder of the test's own, so runs never meet each other's mutexes.
class NamedMutexTest : public testing::Test {
protected:
    // A fixture member outlives the test body, so the folder is still there when mutexes declared
    // in the body are destroyed.
    testing_peers::TemporaryFolder runtime_{testing_peers::TemporaryFolder::AsRuntime};
};

// A read-modify-write of a counter file, slow enough that interleaved holders would lose updates.
void IncrementCounter(const fs::path& file) {
    int value = 0;
    std::ifstream(file) >> value;
    std::this_thread::yield();
    // The temporary stream closes at the end of the statement, so the number is written out before
    // the caller releases the mutex.
    std::ofstream(file, std::ios::trunc) << value + 1;
}

TEST_F(NamedMutexTest, TwoProcessesLoseNoUpdate) {
    constexpr int kCycles = 1000;
    const fs::path counter = runtime_ / "counter";
    std::ofstream(counter) << 0;
    const auto run = [&] {
        // Made inside the lambda, hence after the fork, so parent and child each open the mutex by
        // name instead of sharing an inherited object.
        NamedMutex mutex("VelmorProbe_Mutex");
        for (int i = 0; i < kCycles; ++i) {
            if (!mutex.Wait(30s)) {
                return false;
            }
            IncrementCounter(counter);
            mutex.Release();
        }
        return true;
    };
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // _exit keeps the child from returning into the test runner and from running the fixture's
        // destructor, while the parent still uses the folder.
        _exit(run() ? 0 : 1);
    }
    EXPECT_TRUE(run());
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    int total = 0;
    std::ifstream(counter) >> total;
    EXPECT_EQ(total, 2 * kCycles);
}

TEST_F(NamedMutexTest, TwoObjectsOfOneProcessExcludeEachOther) {
    NamedMutex first("shared name");
    NamedMutex second("shared name");
    ASSERT_TRUE(first.Wait(0ms));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(second.Wait(100ms));
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, 100ms);
    // The upper bound is loose on purpose of a busy machine; the lower one proves that the full
    // 100 ms were waited.
    EXPECT_LT(waited, 30s);
    first.Release();
    EXPECT_TRUE(second.Wait(0ms));
}

TEST_F(NamedMutexTest, AWaiterGetsTheMutexWhenTheHolderReleasesIt) {
    NamedMutex holder("hand-over");
    ASSERT_TRUE(holder.Wait(0ms));
    std::atomic<bool> acquired{false};
    std::promise<bool> foundHeld;
    std::thread waiter([&] {
        NamedMutex mutex("hand-over");
        // Reported before the long wait starts, so the main thread releases the mutex only after
        // this thread has seen it held.
        foundHeld.set_value(!mutex.Wait(0ms));
        acquired = mutex.Wait(std::chrono::milliseconds::max());
    });
    // The waiter found the mutex held before it went to wait for it.
    EXPECT_TRUE(foundHeld.get_future().get());
    EXPECT_FALSE(acquired);
    holder.Release();
    waiter.join();
    EXPECT_TRUE(acquired);
}

TEST_F(NamedMutexTest, DestructorReleasesAndTheOwnerCannotTakeItTwice) {
    NamedMutex other("owned");
    {
        NamedMutex owner("owned");
        ASSERT_TRUE(owner.Wait(0ms));
        // Unlike a Win32 mutex, which its owning thread may take again, this one refuses its own
        // holder.
        EXPECT_FALSE(owner.Wait(20ms));
        EXPECT_FALSE(other.Wait(0ms));
    }
    EXPECT_TRUE(other.Wait(0ms));
}

TEST_F(NamedMutexTest, NamesAreCaseSensitiveAndMayHoldAnyCharacter) {
    NamedMutex upper("Global Name");
    ASSERT_TRUE(upper.Wait(0ms));
    NamedMutex lower("global name");
    EXPECT_TRUE(lower.Wait(0ms));

    const std::vector<std::string> names = {"..",      ".", "a/b",   "a\\b",
                                            "Мьютекс", "",  "x%2Fy", std::string(1, '\0') + "z"};
    for (const std::string& name : names) {
        NamedMutex first(name);
        NamedMutex second(name);
        ASSERT_TRUE(first.Wait(0ms)) << name;
        EXPECT_FALSE(second.Wait(0ms)) << name;
    }
    NamedMutex slash("a/b");
    // If the slash were stored as %2F and the percent sign left alone, these two names would share
    // one lock file.
    NamedMutex escaped("a%2Fb");
    ASSERT_TRUE(slash.Wait(0ms));
    EXPECT_TRUE(escaped.Wait(0ms));
    for (const auto& entry : fs::directory_iterator(runtime_ / "velmor-locks")) {
        EXPECT_TRUE(entry.is_regular_file()) << entry.path();
    }
}

TEST_F(NamedMutexTest, LockFolderIsPrivate) {
    NamedMutex mutex("private");
    const fs::perms folder = fs::status(runtime_ / "velmor-locks").permissions();
    EXPECT_EQ(folder & fs::perms::all, fs::perms::owner_all);

    fs::permissions(runtime_ / "velmor-locks", fs::perms::all);
    // With the folder opened to everyone, making a mutex must fail instead of using it.
    EXPECT_THROW(NamedMutex("exposed"), std::system_error);
}

} // namespace
} // namespace win
