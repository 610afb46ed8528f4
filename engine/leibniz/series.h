// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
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

// The sum of the first `last` terms (last >= 1) of 1 - 1/3 + 1/5 - 1/7 + ..., bit for
// bit what adding one term after the other gives, checkpoints included; nothing when
// stopped. Up to step 2^52 in units of 2^-53 (engine/leibniz/units.h), by runs past the
// crossover: any count there takes about 2^27 divisions, on `threads` worker threads
// besides the calling one, which takes the progress calls and sums along. Past 2^52 by
// the steps' closed form: no count takes more than 2^52 does.
std::optional<double> sumLeibnizSeries(const StepNumber& last, LeibnizProgress& progress, unsigned threads);

// The in-order sums after each of `steps` (ascending, each from 1), as sumLeibnizSeries
// has them on `threads` worker threads: all of them together cost about as much as the
// largest alone, some milliseconds at most. Nothing when `stopRequested` (asked as a sum
// asks it) says so.
std::optional<std::vector<double>> leibnizSumsAt(std::span<const std::int64_t> steps, unsigned threads,
                                                 const std::function<bool()>& stopRequested = {});

// What summing the first `steps` terms costs, for any number of steps a double holds, in
// divisions: each step up to the crossover counts as one, so that below it the work is
// `steps` itself; past it the runs cost fewer, and past 2^52 nothing more.
double leibnizWork(double steps);

// How long summing the first `steps` terms takes at `secondsPerDivision`: the one rule by
// which every estimate of a run's time goes from its work to seconds.
double leibnizSeconds(double steps, double secondsPerDivision);

}  // namespace tandrel
