// SPDX-License-Identifier: MIT
#include "checkpoint_times.h"

#include "engine/leibniz/series.h"
#include "engine/leibniz/units.h"
#include "runtime/clock.h"

namespace tandrel {

CheckpointTimes checkpointTimes(Clock& clock, std::int64_t startSeconds, double k, double count)
{
    const auto seconds = static_cast<double>(clock.seconds() - startSeconds);
    double estimate = seconds;
    if (count <= static_cast<double>(kRunsCrossover)) {
        estimate = seconds / k * count;
    } else if (const double done = leibnizWorkDone(k, count); done > 0) {
        estimate = leibnizSeconds(count, seconds / done);
    }
    const auto elapsed = static_cast<double>(clock.seconds() - startSeconds);
    return {.estimate = estimate, .elapsed = elapsed, .remaining = estimate - elapsed};
}

}  // namespace tandrel
