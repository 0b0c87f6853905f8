#include "platform/win/Clock.h"

#include <ctime>
#include <gtest/gtest.h>
#include <thread>

namespace win {
namespace {

TEST(ClockTest, TickCountAdvancesInMilliseconds) {
    const uint32_t before = GetTickCount();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const uint32_t elapsed = GetTickCount() - before; // unsigned difference survives the wrap
    EXPECT_GE(elapsed, 50u);
    EXPECT_LT(elapsed, 5000u);
}

TEST(ClockTest, LocalTimeAgreesWithTheCRunTime) {
    const time_t before = time(nullptr);
    const SYSTEMTIME now = GetLocalTime();
    tm expected{};
    localtime_r(&before, &expected);
    EXPECT_EQ(now.wYear, expected.tm_year + 1900);
    EXPECT_EQ(now.wMonth, expected.tm_mon + 1);
    EXPECT_EQ(now.wDay, expected.tm_mday);
    EXPECT_EQ(now.wDayOfWeek, expected.tm_wday);
    EXPECT_EQ(now.wHour, expected.tm_hour);
    // Allow the second to have turned over between the two readings.
    EXPECT_LE((now.wMinute * 60 + now.wSecond - expected.tm_min * 60 - expected.tm_sec + 3600) % 3600, 1);
    EXPECT_LT(now.wMilliseconds, 1000);
}

TEST(ClockTest, LocalTimeFollowsTheTimeZone) {
    const char* previous = std::getenv("TZ");
    const std::string saved = previous ? previous : "";
    setenv("TZ", "UTC0", 1);
    tzset();
    const SYSTEMTIME utc = GetLocalTime();
    setenv("TZ", "XYZ-5", 1); // five hours east of UTC
    tzset();
    const SYSTEMTIME east = GetLocalTime();
    if (previous) {
        setenv("TZ", saved.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
    EXPECT_EQ((east.wHour - utc.wHour + 24) % 24, 5);
}

TEST(ClockTest, DeadlineOfAnEndlessTimeOutIsTheEndOfTime) {
    using SteadyClock = std::chrono::steady_clock;
    EXPECT_EQ(DeadlineAfter(std::chrono::milliseconds::max()), SteadyClock::time_point::max());
    const auto soon = DeadlineAfter(std::chrono::milliseconds(100));
    EXPECT_GT(soon, SteadyClock::now());
    EXPECT_LE(soon, SteadyClock::now() + std::chrono::milliseconds(100));
}

} // namespace
} // namespace win
