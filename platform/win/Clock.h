#pragma once
// The two clocks of the Win32 API: a monotonic millisecond tick count and the local wall-clock time.

#include <chrono>
#include <cstdint>

namespace win {

// Milliseconds since an arbitrary start; wraps around at 2^32 like the Windows tick count, so compare
// tick counts by unsigned difference. Like it, it moves in the system timer's ticks of a few milliseconds.
uint32_t GetTickCount();

struct SYSTEMTIME {
    uint16_t wYear;
    uint16_t wMonth;     // 1 = January
    uint16_t wDayOfWeek; // 0 = Sunday
    uint16_t wDay;
    uint16_t wHour;
    uint16_t wMinute;
    uint16_t wSecond;
    uint16_t wMilliseconds;
};

// The current time in the local time zone.
SYSTEMTIME GetLocalTime();

// 100-nanosecond intervals since 1 January 1601, in two 32-bit halves.
struct FILETIME {
    uint32_t dwLowDateTime;
    uint32_t dwHighDateTime;
};

// The current time, universal.
FILETIME GetSystemTimeAsFileTime();
// A universal time moved into the local time zone that held at that moment.
FILETIME FileTimeToLocalFileTime(FILETIME universal);
// The calendar fields of a time, in the zone it is given in.
SYSTEMTIME FileTimeToSystemTime(FILETIME time);

// The moment a timed wait gives up; a time-out too long to add to the clock (as INFINITE or
// milliseconds::max() are) gives the end of time, so that such a wait never ends.
std::chrono::steady_clock::time_point DeadlineAfter(std::chrono::milliseconds timeout);

} // namespace win
