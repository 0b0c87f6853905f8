/*
 * Checks a Windows-style clock against independent sources: the steady clock, the C library's
 * local time and dates worked out beforehand. The zone tests change the TZ variable through
 * ScopedTimeZone and so touch state of the whole process, which the object puts back when the test
 * ends. Fields that may move on between two readings are compared modulo their range.
 */
#include "platform/win/Clock.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace win {
namespace {

// The ticks between two readings agree with the steady clock's time around them, however long the sleep took, within
// one tick of the system timer (each reading is the last tick's).
TEST(ClockTest, TickCountAdvancesInMilliseconds) {
    timespec resolution{};
    ASSERT_EQ(clock_getres(CLOCK_MONOTONIC_COARSE, &resolution), 0);
    // The resolution in whole milliseconds plus one, so that a fraction is never lost: 4,000,000
    // ns gives 4 + 1 = 5.
    const auto tick = static_cast<uint32_t>(resolution.tv_sec * 1000 + resolution.tv_nsec / 1000000 + 1);
    // A tick of 50 or more would make the unsigned 50u - tick below zero or wrap around to a huge
    // number.
    ASSERT_LT(tick, 50u);
    const auto start = std::chrono::steady_clock::now();
    const uint32_t before = GetTickCount();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const uint32_t elapsed = GetTickCount() - before; // unsigned difference survives the wrap
    // This span starts before the first tick reading and ends after the second, so it encloses the
    // measured ticks.
    const auto around = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    EXPECT_GE(elapsed, 50u - tick);
    EXPECT_LE(elapsed, static_cast<uint32_t>(around.count()) + tick);
}

TEST(ClockTest, LocalTimeAgreesWithTheCRunTime) {
    const time_t before = time(nullptr);
    const SYSTEMTIME now = GetLocalTime();
    tm expected{};
    localtime_r(&before, &expected);
    // The C structure counts years from 1900 and months from 0, SYSTEMTIME gives the year itself
    // and months from 1.
    EXPECT_EQ(now.wYear, expected.tm_year + 1900);
    EXPECT_EQ(now.wMonth, expected.tm_mon + 1);
    EXPECT_EQ(now.wDay, expected.tm_mday);
    EXPECT_EQ(now.wDayOfWeek, expected.tm_wday);
    EXPECT_EQ(now.wHour, expected.tm_hour);
    // Allow the second to have turned over between the two readings.
    EXPECT_LE((now.wMinute * 60 + now.wSecond - expected.tm_min * 60 - expected.tm_sec + 3600) % 3600, 1);
    EXPECT_LT(now.wMilliseconds, 1000);
}

// Sets TZ for one test and puts the previous zone back.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        const char* previous = std::getenv("TZ");
        hadZone_ = previous != nullptr;
        if (previous) {
            // A copy is kept because the setenv call in Set may overwrite the text getenv points
            // to.
            saved_ = previous;
        }
        Set(zone);
    }
    ~ScopedTimeZone() {
        // A variable that was not set is removed again, since an empty TZ is not the same as none.
        if (hadZone_) {
            setenv("TZ", saved_.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    // Static, so that a test can move to another zone while its object still holds the one to
    // restore.
    static void Set(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }

private:
    std::string saved_;
    bool hadZone_ = false;
};

TEST(ClockTest, LocalTimeFollowsTheTimeZone) {
    ScopedTimeZone zone("UTC0");
    const SYSTEMTIME utc = GetLocalTime();
    // In a POSIX zone the number is what is added to local time to get UTC, so east is negative.
    ScopedTimeZone::Set("XYZ-5"); // five hours east of UTC
    const SYSTEMTIME east = GetLocalTime();
    // Adding 24 covers midnight: 22 in UTC and 3 in the east give 3 - 22 + 24 = 5.
    EXPECT_EQ((east.wHour - utc.wHour + 24) % 24, 5);
}

TEST(ClockTest, FileTimesCountFrom1601) {
    struct Case {
        uint64_t intervals;
        SYSTEMTIME fields;
    };
    const Case cases[] = {
        {116444736000000000ull, {1970, 1, 4, 1, 0, 0, 0, 0}},
        {134416388967890000ull, {2026, 12, 0, 13, 12, 34, 56, 789}},
        {0, {1601, 1, 1, 1, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // The 64-bit count of 100 ns intervals is split into its low and high 32 bits, low first.
        const SYSTEMTIME fields = FileTimeToSystemTime(FILETIME{uint32_t(c.intervals), uint32_t(c.intervals >> 32)});
        EXPECT_EQ(fields.wYear, c.fields.wYear) << c.intervals;
        EXPECT_EQ(fields.wMonth, c.fields.wMonth) << c.intervals;
        EXPECT_EQ(fields.wDayOfWeek, c.fields.wDayOfWeek) << c.intervals;
        EXPECT_EQ(fields.wDay, c.fields.wDay) << c.intervals;
        EXPECT_EQ(fields.wHour, c.fields.wHour) << c.intervals;
        EXPECT_EQ(fields.wMinute, c.fields.wMinute) << c.intervals;
        EXPECT_EQ(fields.wSecond, c.fields.wSecond) << c.intervals;
        EXPECT_EQ(fields.wMilliseconds, c.fields.wMilliseconds) << c.intervals;
    }
}

TEST(ClockTest, LocalFileTimeIsShiftedByTheZone) {
    ScopedTimeZone zone("XYZ-5");
    const FILETIME now = GetSystemTimeAsFileTime();
    const FILETIME local = FileTimeToLocalFileTime(now);
    const auto value = [](FILETIME t) { return (uint64_t(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
    // Both values come from the one reading, so the difference is exact: five hours of 10,000,000
    // intervals a second.
    EXPECT_EQ(value(local) - value(now), 5ull * 3600 * 10000000);
    const SYSTEMTIME fields = FileTimeToSystemTime(local);
    const SYSTEMTIME clock = GetLocalTime();
    // Compares minutes of the day and lets one minute turn over, also at midnight: 0 - 1439 + 1440
    // = 1.
    EXPECT_LE((clock.wHour * 60 + clock.wMinute - fields.wHour * 60 - fields.wMinute + 1440) % 1440, 1);
}

TEST(ClockTest, DeadlineOfAnEndlessTimeOutIsTheEndOfTime) {
    using SteadyClock = std::chrono::steady_clock;
    // Adding this time-out to the present would overflow the clock's count, so the end of time has
    // to be returned as such.
    EXPECT_EQ(DeadlineAfter(std::chrono::milliseconds::max()), SteadyClock::time_point::max());
    const auto before = SteadyClock::now();
    const auto soon = DeadlineAfter(std::chrono::milliseconds(100));
    const auto after = SteadyClock::now();
    EXPECT_GE(soon, before + std::chrono::milliseconds(100));
    EXPECT_LE(soon, after + std::chrono::milliseconds(100));
}

} // namespace
} // namespace win
