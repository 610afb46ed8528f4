// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/leibniz/step_number.h"

namespace tandrel {

// What a sum of the series reports as it goes, on the thread that asked for the sum.
// Unless overridden, nobody looks and the sum always goes on.
class LeibnizProgress {
public:
    virtual ~LeibnizProgress() = default;
    // Asked whenever the sum has passed a checkpoint beyond the last one handed on,
    // some microseconds apart: whether to hand that one on now.
    virtual bool checkpointWanted() { return false; }
    // The sum after step k, a multiple of 1000: one that was wanted, or the last
    // checkpoint of the sum (`last`), which always comes once the sum is complete, after
    // every other. Those wanted are all up to 2^52: the steps past it take no time.
    virtual void checkpointReached(const StepNumber& /*k*/, double /*sum*/, bool /*last*/) {}
    // Asked between stretches of the sum, some microseconds apart on any processor;
    // true ends the sum there, and no checkpoint comes after it.
    virtual bool stopRequested() { return false; }
};

// The in-order sum after step `step` (1 <= step <= 2^52), in units of 2^-53
// (engine/leibniz/units.h).
struct SumInUnits {
    std::int64_t step;
    std::int64_t units;
};

// After the first step the sum is its term, 1: where a walk with no other sum to go by
// begins.
inline constexpr SumInUnits kSumAfterTheFirstStep{.step = 1, .units = std::int64_t{1} << 53};

// Below this many divisions a walk takes well under a millisecond on one thread: less
// than starting worker threads would, so it takes none.
inline constexpr std::int64_t kWorkWorthThreads = std::int64_t{1} << 20;

// A walk to the in-order sums after given steps, its marks (ascending, from 1 to 2^52),
// from sums known at some steps (ascending, the first kSumAfterTheFirstStep): it comes
// to each mark from where it is, or from the greatest known sum at or below the mark
// where that lies ahead of it, which saves the steps between. So it never makes more
// divisions than the walk from step 1 alone, and every sum it hands on is the same.
class SeriesWalk {
public:
    SeriesWalk(std::span<const std::int64_t> marks, std::span<const SumInUnits> known);

    // The divisions the walk makes (engine/leibniz/units.h, stepsWork), up to the steps
    // it has come to by step `upTo`: all of them by default.
    std::int64_t work(std::int64_t upTo = std::int64_t{1} << 52) const;

    // The sums in units after each mark, on `threads` worker threads besides the calling
    // one when the walk makes kWorkWorthThreads divisions or more. `progress` is offered
    // each checkpoint below `checkpointsBefore` that the walk passes, and asked between
    // stretches whether to stop; nothing when stopped.
    std::optional<std::vector<std::int64_t>> sums(LeibnizProgress& progress, std::int64_t checkpointsBefore,
                                                  unsigned threads) const;

private:
    // Steps from.step + 1 to last, from the sum known at from.step.
    struct Leg {
        SumInUnits from;
        std::int64_t last;
    };

    std::span<const std::int64_t> marks_;
    std::vector<Leg> legs_;
};

}  // namespace tandrel
