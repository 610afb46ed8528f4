// SPDX-License-Identifier: MIT
#include "clock.h"

#include <chrono>
#include <ctime>

namespace tandrel {

// Durations come from a monotonic clock, which changes to the system time do not move, whereas the
// time of day is read from the wall clock in the local zone.
std::int64_t coarseMilliseconds()
{
#if defined(__linux__)
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    // Widened before multiplying, lest a 32-bit tv_sec overflow; 12 s and 345678901 ns give 12345.
    return std::int64_t{now.tv_sec} * 1000 + now.tv_nsec / 1'000'000;
#else
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
#endif
}

std::int64_t SystemClock::seconds()
{
    // Whole seconds need no finer grain than the coarse clock's.
    return coarseMilliseconds() / 1000;
}

std::string SystemClock::timeOfDayText()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%H:%M:%S", &local);
    return text;
}

}  // namespace tandrel
