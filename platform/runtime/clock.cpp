// SPDX-License-Identifier: MIT
#include "clock.h"

#include <chrono>
#include <ctime>

namespace tandrel {

std::int64_t SystemClock::seconds()
{
#if defined(__linux__)
    // A run reads the clock twice per thousand terms; the coarse clock costs a few
    // nanoseconds instead of some tens, and whole seconds need no finer grain.
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return now.tv_sec;
#else
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
#endif
}

std::string SystemClock::timeOfDayText()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#if defined(_WIN32)
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    char text[16];
    std::strftime(text, sizeof text, "%H:%M:%S", &local);
    return text;
}

}  // namespace tandrel
