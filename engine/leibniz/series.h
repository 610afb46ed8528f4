// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "engine/leibniz/step_number.h"
#include "engine/leibniz/walk.h"

namespace tandrel {

// The sum of the first `last` terms (last >= 1) of 1 - 1/3 + 1/5 - 1/7 + ..., bit for
// bit what adding one term after the other gives, checkpoints included; nothing when
// stopped. Up to step 2^52 in units of 2^-53 (engine/leibniz/units.h), from the greatest
// anchor at or below the last checkpoint (engine/leibniz/anchors.h): at most
// kMostWorkFromAnAnchor divisions on the calling thread, too few to pay for any worker.
// Past 2^52 by the steps' closed form.
std::optional<double> sumLeibnizSeries(const StepNumber& last, LeibnizProgress& progress);

// The in-order sums after each of `steps` (ascending, each from 1), as sumLeibnizSeries
// has them, each from the sum at the step before it or from an anchor, whichever saves
// divisions: on `threads` worker threads when they are many. Nothing when
// `stopRequested` (asked as a sum asks it) says so.
std::optional<std::vector<double>> leibnizSumsAt(std::span<const std::int64_t> steps, unsigned threads,
                                                 const std::function<bool()>& stopRequested = {});

// What summing the first `steps` terms costs, for any number of steps a double holds, in
// divisions: from the greatest anchor at or below the last checkpoint, a step one division
// up to the crossover and a value of the rounded term one past it; past 2^52 nothing more.
double leibnizWork(double steps);

// The divisions a sum of the first `steps` terms has made when it passes step k: its
// work done, counted from its anchor as leibnizWork counts (none before the anchor).
double leibnizWorkDone(double k, double steps);

// The count whose sum makes the most divisions, leibnizWork's largest: one step short of
// an anchor.
std::int64_t costliestLeibnizCount();

// How long summing the first `steps` terms takes at `secondsPerDivision`: the one rule by
// which every estimate of a run's time goes from its work to seconds.
double leibnizSeconds(double steps, double secondsPerDivision);

}  // namespace tandrel
