// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <span>
#include <vector>

// From the second step on, the in-order sum of 1 - 1/3 + 1/5 - 1/7 + ... stays inside
// [1/2, 1), where every double is a whole number of units u = 2^-53. While the sum stays
// there, each step moves it by its term in units, t/u, rounded to the nearest whole
// number, and whole numbers add in any order, on any number of threads, to the same
// total. The exception is a term whose t/u lies exactly halfway between two whole
// numbers (a tie): rounding to even then takes the one that leaves the sum even, which
// depends on the sum before it. Ties are rare (117 in the first 10^8 steps), so a chunk
// of steps is worked out without the sum before it, its ties are kept aside, and they
// are settled in step order once that sum is known.

namespace tandrel {

// The last step whose denominator 2k - 1, and so whose term in units, is exact in a
// double.
inline constexpr std::int64_t kLastStepInUnits = std::int64_t{1} << 52;

// A step whose term is a tie, found in a chunk of steps.
struct TiedStep {
    std::int64_t step;
    // Of the chunk's steps before this one, ties left out.
    std::int64_t unitsBefore;
    // The whole number of units just below the term.
    std::int64_t unitsBelow;
};

// What steps `first` to `last` (2 <= first, last <= kLastStepInUnits) add to a sum in
// units, ties left out; their ties are appended to `ties` in step order.
std::int64_t chunkUnits(std::int64_t first, std::int64_t last, std::vector<TiedStep>& ties);

// Whether from `sum`, before step `first`, every later step up to kLastStepInUnits adds
// its whole number of units, as it does where the sum and the exact result of every
// step stay inside (1/2, 1).
bool unitsHoldFrom(double sum, std::int64_t first);

// The in-order sum after a chunk of steps, from `sum`, by the chunk's units and ties, in
// step order; only where the units hold from `sum` or from a sum before it.
double addChunkUnits(double sum, std::int64_t units, std::span<const TiedStep> ties);

struct StepUnits {
    std::int64_t units;
    bool tied;
};

// Steps `first` to `last` in units, four steps side by side, by the widest divisions
// the processor has; ties are only flagged, and the units are then not the steps'.
StepUnits addStepUnits(std::int64_t first, std::int64_t last);
// The same with the instructions every processor of the kind has: what addStepUnits
// does where there are no wider ones.
StepUnits addStepUnitsOnAnyProcessor(std::int64_t first, std::int64_t last);

}  // namespace tandrel
