// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace tandrel {

class Clock;

// The three durations a checkpoint shows, in seconds.
struct CheckpointTimes {
    double estimate;
    double elapsed;
    double remaining;
};

// The durations at checkpoint k of a run of `count` terms that began at `startSeconds`,
// from two readings of `clock`, in this order: one for the estimate, a second one for the
// elapsed time, so that a second turning between them shows in the remaining time, the
// estimate less the second reading. The estimate is the elapsed time over the work done,
// times the work of the count: up to the crossover, where the steps go one by one, the
// work is the step number, and the estimate ((t1 - start) / k) * count.
CheckpointTimes checkpointTimes(Clock& clock, std::int64_t startSeconds, std::int64_t k, double count);

}  // namespace tandrel
