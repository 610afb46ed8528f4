// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

// The sum of a stretch of steps in whole units of 2^-53, one step after the other or by
// runs of equal terms: how and why that gives exactly what adding the terms in order
// gives is told in engine/leibniz/README.md. R(k) is step k's term in units, rounded.

namespace tandrel {

// The sum that `units` units of 2^-53 make, exactly: a sum in the series' range is a
// whole number of them.
constexpr double sumOfUnits(std::int64_t units)
{
    return static_cast<double>(units) * 0x1p-53;
}

// The last step whose denominator 2k - 1 is exact in a double.
inline constexpr std::int64_t kLastStepInUnits = std::int64_t{1} << 52;

// The last step that moves the sum. Past 2^52 the term 1/(2k - 1), correctly rounded, lies
// between half a unit and a unit up to step 2^53 - 1, so that each step moves the sum by
// exactly one unit, up at odd steps and down at even ones; the terms of steps 2^53 and
// 2^53 + 1 round to exactly half a unit, and each time the sum rounds to the even one of
// its two neighbours; every later term is below half a unit and leaves the sum as it is.
inline constexpr std::int64_t kLastStepMovingTheSum = (std::int64_t{1} << 53) + 1;

// Up to here steps are summed one by one, after it by runs: there a run is one step
// long, and one division more on either side costs the same.
inline constexpr std::int64_t kRunsCrossover = std::int64_t{1} << 26;

// The sum in units after step k (k > 2^52), from `unitsAtLastStepInUnits`, the sum after
// step 2^52: by the steps' closed form, for any k however large (any k past
// kLastStepMovingTheSum gives the same).
std::int64_t unitsPastTheLastStepInUnits(std::int64_t unitsAtLastStepInUnits, std::int64_t k);

// R(k) for any k from 1 to 2^52 by integer arithmetic: 2^53 / (2k - 1) rounded to the
// nearest whole number, which is never a half.
std::int64_t termUnits(std::int64_t k);

// The sum in units after a tied step k (one of kTiedSteps), from `units` before it: of
// the two whole numbers around the term, the one that leaves the sum even.
std::int64_t afterTie(std::int64_t units, std::int64_t k);

// What steps `first` to `last` (2 <= first, last <= 2^52, no tie among them) add to the
// sum in units: by runs when they start past the crossover, else one by one.
std::int64_t stepsUnits(std::int64_t first, std::int64_t last);

// The divisions steps `first` to `last` (2 <= first, last <= 2^52) cost, ties or not,
// cut at the crossover as the pieces are: one a step up to it, one a value past it.
std::int64_t stepsWork(std::int64_t first, std::int64_t last);

// The two forms on their own, for the same stretches as stepsUnits (by runs from 2 on:
// slow where runs are short), with the widest divisions this processor has or with those
// of every processor of its kind. Across a tie no number of units is right from sums of
// both parities; a debug build stops there.
enum class Divisions { Widest, Baseline };
std::int64_t unitsOneByOne(std::int64_t first, std::int64_t last, Divisions divisions = Divisions::Widest);
std::int64_t unitsByRuns(std::int64_t first, std::int64_t last, Divisions divisions = Divisions::Widest);

}  // namespace tandrel
