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
// times the work of the count (engine/leibniz/series.h): up to the crossover, about 2^26
// steps, where the steps go one by one, the work is the step number, and the estimate
// ((t1 - start) / k) * count; past it the runs, and past 2^52 the closed form, make a
// step cost far less than a division, and a share of the steps would tell of years.
CheckpointTimes checkpointTimes(Clock& clock, std::int64_t startSeconds, double k, double count);

}  // namespace tandrel
