// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

// From the second step on, the in-order sum of 1 - 1/3 + 1/5 - 1/7 + ... lies in [1/2, 1],
// where every double is a whole number of units u = 2^-53, and so does the exact result
// of each step: each step moves the sum by its term in units, 2^53 / (2k - 1) as the
// division rounds it, rounded to the nearest whole number R(k) (added for odd k, taken
// away for even k). The division never rounds 2^53 / (2k - 1) across a half, so R(k) is
// also the exact quotient rounded, except at the ties (engine/leibniz/ties.h), whose
// rounding depends on the sum before them.
//
// R falls as k grows: from about k = 2^26 on each value holds for a run of consecutive
// steps, and a run of equal values with alternating signs adds R, -R or nothing by its
// length and its first sign. Summed by parts, the steps from a to b add R(b) times the
// sign of their alternation, plus one unit of the sign of step a for every value m from
// R(b) + 1 to R(a) whose last step, the last k with R(k) >= m, has a's parity. That last
// step is R(m), the same rounding with m for k, so a value costs one division as a step
// does, and steps a to b cost about R(a) - R(b) divisions instead of b - a. Below the
// crossover the steps are fewer than the values, above it the values: any count up to
// 2^52 costs about 2^27 divisions.

namespace tandrel {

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

// The sum in units after a tied step k (2 <= k <= 2^52), from `units` before it: of the
// two whole numbers around the term, the one that leaves the sum even.
std::int64_t afterTie(std::int64_t units, std::int64_t k);

// What steps `first` to `last` (2 <= first, last <= 2^52, no tie among them) add to the
// sum in units: by runs when they start past the crossover, else one by one.
std::int64_t stepsUnits(std::int64_t first, std::int64_t last);

// The divisions stepsUnits makes for those steps: what they cost.
std::int64_t stepsWork(std::int64_t first, std::int64_t last);

// The two forms on their own, for any steps in range (runs from 2 on: slow where runs
// are short), with the widest divisions this processor has or with those of every
// processor of its kind.
enum class Divisions { Widest, Baseline };
std::int64_t unitsOneByOne(std::int64_t first, std::int64_t last, Divisions divisions = Divisions::Widest);
std::int64_t unitsByRuns(std::int64_t first, std::int64_t last, Divisions divisions = Divisions::Widest);

}  // namespace tandrel
