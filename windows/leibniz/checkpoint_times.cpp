// SPDX-License-Identifier: MIT
#include "checkpoint_times.h"

#include "engine/leibniz/series.h"
#include "runtime/clock.h"

namespace tandrel {
namespace {

// The two kinds of a run's work, each as long as it takes.
double runWork(double steps)
{
    const LeibnizWork work = leibnizWork(steps);
    return work.divisions + work.additions * kDivisionsPerAddition;
}

}  // namespace

CheckpointTimes checkpointTimes(Clock& clock, std::int64_t startSeconds, std::int64_t k, double count)
{
    const double estimate =
        (static_cast<double>(clock.seconds() - startSeconds) / runWork(static_cast<double>(k)))
        * runWork(count);
    const auto elapsed = static_cast<double>(clock.seconds() - startSeconds);
    return {.estimate = estimate, .elapsed = elapsed, .remaining = estimate - elapsed};
}

}  // namespace tandrel
