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
// estimate less the second reading. Up to the crossover, about 2^26 terms, the estimate
// is the elapsed time over k, times the count: ((t1 - start) / k) * count, in that order.
// Past it a step costs far less than a division, and a share of the steps would tell of
// years: the estimate is the elapsed time over the work done since the run's anchor,
// times the run's work (engine/leibniz/series.h), or the elapsed time itself at a
// checkpoint with no division behind it, where at most some 2^17 are left.
CheckpointTimes checkpointTimes(Clock& clock, std::int64_t startSeconds, double k, double count);

}  // namespace tandrel
