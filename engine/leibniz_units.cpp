// SPDX-License-Identifier: MIT
#include "leibniz_units.h"

#include <cmath>

namespace tandrel {
namespace {

using Double4 = double __attribute__((vector_size(32)));
using Mask4 = std::int64_t __attribute__((vector_size(32)));

constexpr double kUnitsPerOne = 0x1p53;
// Below 2^52, adding 2^52 leaves no bits for a fraction: adding it and taking it away
// again rounds to the nearest whole number, ties to even. Every term in units is below
// 2^53 / 3.
constexpr double kRounder = 0x1p52;
constexpr std::int64_t kHalfInUnits = std::int64_t{1} << 52;
constexpr std::int64_t kOneInUnits = std::int64_t{1} << 53;

// t/u for the term t = 1/(2k - 1): scaling by a power of two is exact, so this is the
// division's rounded quotient, scaled.
double termInUnits(std::int64_t k)
{
    return kUnitsPerOne / static_cast<double>(2 * k - 1);
}

// Rounds `units` to the nearest whole number, ties to even, and notes in `tied` whether
// it was a tie: for one value (a bool) or four side by side (a mask).
template <class Real, class Mask>
[[gnu::always_inline]] inline void roundToWhole(Real& units, Mask& tied)
{
    const Real whole = (units + kRounder) - kRounder;
    tied |= (units - whole == 0.5) | (units - whole == -0.5);
    units = whole;
}

// One step after the other; a tie is flagged, appended to `ties` if given, and left out
// of the units.
StepUnits addStepUnitsInOrder(std::int64_t first, std::int64_t last, std::vector<TiedStep>* ties)
{
    StepUnits total{.units = 0, .tied = false};
    for (std::int64_t k = first; k <= last; ++k) {
        double units = termInUnits(k);
        bool tied = false;
        roundToWhole(units, tied);
        const auto whole = static_cast<std::int64_t>(units);
        if (!tied) {
            total.units += k % 2 == 1 ? whole : -whole;
            continue;
        }
        total.tied = true;
        if (ties)
            ties->push_back({.step = k,
                             .unitsBefore = total.units,
                             .unitsBelow = static_cast<std::int64_t>(std::floor(termInUnits(k)))});
    }
    return total;
}

void addTo(StepUnits& total, StepUnits more)
{
    total.units += more.units;
    total.tied = total.tied || more.tied;
}

bool insideTheBinade(std::int64_t sumInUnits)
{
    return sumInUnits > kHalfInUnits && sumInUnits < kOneInUnits;
}

// The body of addStepUnits, compiled for each kind of processor it serves.
[[gnu::always_inline]] inline StepUnits addSideBySide(std::int64_t first, std::int64_t last)
{
    StepUnits total{.units = 0, .tied = false};
    std::int64_t k = first;
    if (k % 2 == 0 && k <= last) {
        addTo(total, addStepUnitsInOrder(k, k, nullptr));
        ++k;
    }
    // Eight steps a round, from an odd step: the four odd steps' denominators in one
    // vector, the four even steps' two above them. Each pair of an odd step, added, and
    // the even step after it, taken away, gives a difference that is never negative, so
    // each lane's sum stays below the first term in units: under 2^53, where a double
    // holds every whole number exactly.
    const auto d = static_cast<double>(2 * k - 1);
    Double4 odd = {d, d + 4.0, d + 8.0, d + 12.0};
    Double4 pairs = {};
    Mask4 ties = {};
    for (; k + 7 <= last; k += 8) {
        Double4 added = kUnitsPerOne / odd;
        Double4 takenAway = kUnitsPerOne / (odd + 2.0);
        roundToWhole(added, ties);
        roundToWhole(takenAway, ties);
        pairs += added - takenAway;
        odd += 16.0;
    }
    total.units += static_cast<std::int64_t>((pairs[0] + pairs[1]) + (pairs[2] + pairs[3]));
    total.tied = total.tied || (ties[0] | ties[1] | ties[2] | ties[3]) != 0;
    if (k <= last)
        addTo(total, addStepUnitsInOrder(k, last, nullptr));
    return total;
}

#if defined(__x86_64__) || defined(__i386__)
// Four divisions in one instruction, where the processor has them.
__attribute__((target("avx2"))) StepUnits addSideBySideOnAvx2(std::int64_t first, std::int64_t last)
{
    return addSideBySide(first, last);
}

bool hasAvx2()
{
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return has;
}
#endif

}  // namespace

// Chosen at the call rather than by the loader: the sanitizers' run-time cannot run the
// loader's choice before it has started.
StepUnits addStepUnits(std::int64_t first, std::int64_t last)
{
#if defined(__x86_64__) || defined(__i386__)
    if (hasAvx2())
        return addSideBySideOnAvx2(first, last);
#endif
    return addSideBySide(first, last);
}

StepUnits addStepUnitsOnAnyProcessor(std::int64_t first, std::int64_t last)
{
    return addSideBySide(first, last);
}

std::int64_t chunkUnits(std::int64_t first, std::int64_t last, std::vector<TiedStep>& ties)
{
    const StepUnits fast = addStepUnits(first, last);
    return fast.tied ? addStepUnitsInOrder(first, last, &ties).units : fast.units;
}

bool unitsHoldFrom(double sum, std::int64_t first)
{
    if (!(sum > 0.5 && sum < 1.0) || first > kLastStepInUnits)
        return false;
    // A step rounds to whole units only where its exact result lies in the binade. From
    // `first` on, the steps move the sum by whole numbers that alternate in sign and never
    // grow (a tie's lies between those of its neighbours), so every later sum lies
    // between the start and the start moved by the first step. When both are at least
    // one unit inside, so is every sum, and the exact result that a sum is rounded from
    // lies within half a unit of it.
    const auto start = static_cast<std::int64_t>(sum * kUnitsPerOne);
    const auto firstStepBound = static_cast<std::int64_t>(std::floor(termInUnits(first))) + 1;
    return insideTheBinade(start)
           && insideTheBinade(first % 2 == 1 ? start + firstStepBound : start - firstStepBound);
}

double addChunkUnits(double sum, std::int64_t units, std::span<const TiedStep> ties)
{
    const auto start = static_cast<std::int64_t>(sum * kUnitsPerOne);
    std::int64_t settled = 0;
    for (const TiedStep& tie : ties) {
        const std::int64_t before = start + tie.unitsBefore + settled;
        const std::int64_t sign = tie.step % 2 == 1 ? 1 : -1;
        // Of the two whole numbers the tie lies between, the sum takes the even one.
        const bool takesUnitsBelow = (before + sign * tie.unitsBelow) % 2 == 0;
        settled += sign * (takesUnitsBelow ? tie.unitsBelow : tie.unitsBelow + 1);
    }
    return static_cast<double>(start + units + settled) / kUnitsPerOne;
}

}  // namespace tandrel
