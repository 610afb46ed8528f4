// SPDX-License-Identifier: MIT
#include "display_pacer.h"

#include <chrono>
#include <ctime>

namespace tandrel {
namespace {

constexpr std::int64_t kFrameMs = 16;

std::int64_t nowMs()
{
#if defined(__linux__)
    // Asked once per thousand terms: the coarse clock costs a few nanoseconds, and its
    // grain of a few milliseconds is fine for frames.
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return std::int64_t{now.tv_sec} * 1000 + now.tv_nsec / 1'000'000;
#else
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
#endif
}

}  // namespace

bool FramePacer::frameDue()
{
    const std::int64_t now = nowMs();
    if (now - lastFrameMs_ < kFrameMs)
        return false;
    lastFrameMs_ = now;
    return true;
}

}  // namespace tandrel
