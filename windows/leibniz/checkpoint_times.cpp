// SPDX-License-Identifier: MIT
#include "checkpoint_times.h"

#include "engine/leibniz/series.h"
#include "runtime/clock.h"

namespace tandrel {

CheckpointTimes checkpointTimes(Clock& clock, std::int64_t startSeconds, double k, double count)
{
    const double secondsPerDivision = static_cast<double>(clock.seconds() - startSeconds) / leibnizWork(k);
    const double estimate = leibnizSeconds(count, secondsPerDivision);
    const auto elapsed = static_cast<double>(clock.seconds() - startSeconds);
    return {.estimate = estimate, .elapsed = elapsed, .remaining = estimate - elapsed};
}

}  // namespace tandrel
