// SPDX-License-Identifier: MIT
#include "display_pacer.h"

#include "runtime/clock.h"

namespace tandrel {
namespace {

constexpr std::int64_t kFrameMs = 16;

}  // namespace

bool FramePacer::frameDue()
{
    // Asked once per thousand terms: the coarse clock's grain of a few milliseconds is
    // fine for frames.
    const std::int64_t now = coarseMilliseconds();
    if (now - lastFrameMs_ < kFrameMs)
        return false;
    lastFrameMs_ = now;
    return true;
}

}  // namespace tandrel
