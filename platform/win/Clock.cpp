#include "platform/win/Clock.h"

#include <cerrno>
#include <ctime>
#include <system_error>

namespace win {

uint32_t GetTickCount() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const uint64_t milliseconds = uint64_t(now.tv_sec) * 1000 + uint64_t(now.tv_nsec) / 1000000;
    return uint32_t(milliseconds);
}

SYSTEMTIME GetLocalTime() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    if (!localtime_r(&now.tv_sec, &local)) {
        throw std::system_error(errno, std::generic_category(), "localtime_r");
    }
    return SYSTEMTIME{uint16_t(local.tm_year + 1900), uint16_t(local.tm_mon + 1),     uint16_t(local.tm_wday),
                      uint16_t(local.tm_mday),        uint16_t(local.tm_hour),        uint16_t(local.tm_min),
                      uint16_t(local.tm_sec),         uint16_t(now.tv_nsec / 1000000)};
}

std::chrono::steady_clock::time_point DeadlineAfter(std::chrono::milliseconds timeout) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point now = Clock::now();
    const auto room = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::time_point::max() - now);
    return timeout >= room ? Clock::time_point::max() : now + timeout;
}

} // namespace win
