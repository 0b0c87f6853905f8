/*
 * Reads the system clocks with clock_gettime and reshapes them into tick counts, calendar fields
 * and file times. File times are worked on as one signed 64-bit count of intervals and split into
 * halves again only on return. A time the C library cannot break into fields ends in
 * std::system_error carrying errno.
 */
#include "platform/win/Clock.h"

#include <cerrno>
#include <ctime>
#include <system_error>

namespace win {

// The coarse clock is read without the time counter, at a tenth of the cost: the kernel's and the debugger's cycles
// read the tick count each cycle.
uint32_t GetTickCount() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    const uint64_t milliseconds = uint64_t(now.tv_sec) * 1000 + uint64_t(now.tv_nsec) / 1000000;
    // The cast keeps the low 32 bits, so the count starts again from zero after 4294967296 ms,
    // about 49.7 days.
    return uint32_t(milliseconds);
}

SYSTEMTIME GetLocalTime() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    if (!localtime_r(&now.tv_sec, &local)) {
        throw std::system_error(errno, std::generic_category(), "localtime_r");
    }
    // tm counts years from 1900 and months from 0: 124 and 2 become 2024 and 3.
    return SYSTEMTIME{uint16_t(local.tm_year + 1900), uint16_t(local.tm_mon + 1),     uint16_t(local.tm_wday),
                      uint16_t(local.tm_mday),        uint16_t(local.tm_hour),        uint16_t(local.tm_min),
                      uint16_t(local.tm_sec),         uint16_t(now.tv_nsec / 1000000)};
}

namespace {

// Between 1601-01-01 and 1970-01-01.
constexpr int64_t EpochDifferenceSeconds = 11644473600;
constexpr int64_t IntervalsPerSecond = 10000000;

int64_t Intervals(FILETIME time) {
    // The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
    return int64_t((uint64_t(time.dwHighDateTime) << 32) | time.dwLowDateTime);
}

FILETIME FromIntervals(int64_t intervals) {
    return FILETIME{uint32_t(uint64_t(intervals)), uint32_t(uint64_t(intervals) >> 32)};
}

} // namespace

FILETIME GetSystemTimeAsFileTime() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return FromIntervals((int64_t(now.tv_sec) + EpochDifferenceSeconds) * IntervalsPerSecond + now.tv_nsec / 100);
}

FILETIME FileTimeToLocalFileTime(FILETIME universal) {
    const int64_t intervals = Intervals(universal);
    // The division drops the fraction of a second, which the zone lookup does not need.
    const time_t seconds = time_t(intervals / IntervalsPerSecond - EpochDifferenceSeconds);
    tm local{};
    if (!localtime_r(&seconds, &local)) {
        throw std::system_error(errno, std::generic_category(), "localtime_r");
    }
    // The offset is added to the full count, so the fraction survives; a zone three hours ahead
    // adds 10800 * 10000000 intervals.
    return FromIntervals(intervals + int64_t(local.tm_gmtoff) * IntervalsPerSecond);
}

SYSTEMTIME FileTimeToSystemTime(FILETIME time) {
    const int64_t intervals = Intervals(time);
    const time_t seconds = time_t(intervals / IntervalsPerSecond - EpochDifferenceSeconds);
    tm fields{};
    if (!gmtime_r(&seconds, &fields)) {
        throw std::system_error(errno, std::generic_category(), "gmtime_r");
    }
    // A remainder of 1234567 intervals gives 123 milliseconds.
    return SYSTEMTIME{uint16_t(fields.tm_year + 1900), uint16_t(fields.tm_mon + 1),
                      uint16_t(fields.tm_wday),        uint16_t(fields.tm_mday),
                      uint16_t(fields.tm_hour),        uint16_t(fields.tm_min),
                      uint16_t(fields.tm_sec),         uint16_t(intervals % IntervalsPerSecond / 10000)};
}

std::chrono::steady_clock::time_point DeadlineAfter(std::chrono::milliseconds timeout) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point now = Clock::now();
    // The room left is measured before adding, because now + timeout could overflow the clock's
    // signed count.
    const auto room = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::time_point::max() - now);
    return timeout >= room ? Clock::time_point::max() : now + timeout;
}

} // namespace win
