// Named events between processes: absent until created, a pulse reaches a waiter of another process, a pulse
// before the wait is not seen, and the event goes with its creator.

#include "platform/win/NamedEvent.h"

#include <chrono>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

std::string UniqueName(const char* base) {
    return std::string(base) + " " + std::to_string(getpid()) + " Событие";
}

TEST(NamedEventTest, AnEventNobodyCreatedIsNotFoundAndGoesWithItsCreator) {
    const std::string name = UniqueName("absent");
    EXPECT_FALSE(win::NamedEvent::Open(name).has_value());
    {
        const auto created = win::NamedEvent::Create(name);
        EXPECT_TRUE(win::NamedEvent::Open(name).has_value());
        EXPECT_FALSE(win::NamedEvent::Open(name + "x").has_value()) << "names are compared exactly";
    }
    EXPECT_FALSE(win::NamedEvent::Open(name).has_value());
}

TEST(NamedEventTest, APulseWakesAWaiterOfAnotherProcessButNotALaterOne) {
    const std::string name = UniqueName("pulse");
    auto event = win::NamedEvent::Create(name);
    event.Pulse();
    EXPECT_FALSE(event.Wait(30ms)) << "a pulse before the wait leaves nothing set";

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::this_thread::sleep_for(100ms);
        auto opened = win::NamedEvent::Open(name);
        if (!opened) {
            _exit(2);
        }
        opened->Pulse();
        _exit(0);
    }
    EXPECT_TRUE(event.Wait(5000ms));
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

} // namespace
