// SPDX-License-Identifier: MIT
#include "units.h"

#include <algorithm>
#include <cassert>

#include "engine/leibniz/ties.h"

namespace tandrel {
namespace {

static_assert(kTiedSteps.back() <= kLastStepInUnits && kRunsCrossover < kLastStepInUnits);

constexpr std::uint64_t kUnitsInTwo = std::uint64_t{1} << 54;
constexpr double kUnitsPerOne = 0x1p53;
// Adding 2^52 to a number from 0 to 2^52 leaves no bits for a fraction: the sum is
// rounded to a whole number, ties to even, and its low bits are that number's. The term
// of step 2 on, 2^53 / 3 units and less, is in that range.
constexpr double kRounder = 0x1p52;

using Double8 = double __attribute__((vector_size(64)));
using Bits8 = std::int64_t __attribute__((vector_size(64)));
using Double4 = double __attribute__((vector_size(32)));
using Bits4 = std::int64_t __attribute__((vector_size(32)));
using Double2 = double __attribute__((vector_size(16)));
using Bits2 = std::int64_t __attribute__((vector_size(16)));

// R(k) as a division rounds 2^53 / (2k - 1) and the rounder then rounds the quotient: at
// a tie the even neighbour of the half, everywhere else R(k) itself. For any k >= 2.
std::int64_t termUnitsTiesToEven(std::int64_t k)
{
    const double rounded = kUnitsPerOne / static_cast<double>(2 * k - 1) + kRounder;
    return __builtin_bit_cast(std::int64_t, rounded) - __builtin_bit_cast(std::int64_t, kRounder);
}

std::int64_t signOf(std::int64_t k)
{
    return k % 2 == 1 ? 1 : -1;
}

// The sum of R(k), added for odd k and taken away for even k, over k from `first` to
// `last`: one division per step, as many side by side as a vector of `Double` holds.
template <class Double, class Bits>
[[gnu::always_inline]] inline std::int64_t alternatingSum(std::int64_t first, std::int64_t last)
{
    constexpr auto kLanes = static_cast<std::int64_t>(sizeof(Double) / sizeof(double));
    std::int64_t sum = 0;
    std::int64_t k = first;
    if (k % 2 == 0 && k <= last) {
        sum -= termUnitsTiesToEven(k);
        ++k;
    }
    // A round takes 2 x kLanes steps from an odd one: the odd steps' denominators in one
    // vector, the even steps' two above them. The rounded quotients' bits differ by the
    // difference of the whole numbers.
    Double odd = {};
    for (std::int64_t lane = 0; lane < kLanes; ++lane)
        odd[lane] = static_cast<double>(2 * k - 1) + 4.0 * static_cast<double>(lane);
    Bits pairs = {};
    for (; k + 2 * kLanes - 1 <= last; k += 2 * kLanes) {
        const Double added = kUnitsPerOne / odd + kRounder;
        const Double takenAway = kUnitsPerOne / (odd + 2.0) + kRounder;
        pairs += __builtin_bit_cast(Bits, added) - __builtin_bit_cast(Bits, takenAway);
        odd += 4.0 * kLanes;
    }
    for (std::int64_t lane = 0; lane < kLanes; ++lane)
        sum += pairs[lane];
    for (; k <= last; ++k)
        sum += signOf(k) * termUnitsTiesToEven(k);
    return sum;
}

// How many m from `first` to `last` have an odd termUnitsTiesToEven(m): the lowest bit of the
// rounded quotient.
template <class Double, class Bits>
[[gnu::always_inline]] inline std::int64_t oddCount(std::int64_t first, std::int64_t last)
{
    constexpr auto kLanes = static_cast<std::int64_t>(sizeof(Double) / sizeof(double));
    std::int64_t m = first;
    Double denominators = {};
    for (std::int64_t lane = 0; lane < kLanes; ++lane)
        denominators[lane] = static_cast<double>(2 * m - 1) + 2.0 * static_cast<double>(lane);
    Bits odd = {};
    for (; m + kLanes - 1 <= last; m += kLanes) {
        const Double rounded = kUnitsPerOne / denominators + kRounder;
        odd += __builtin_bit_cast(Bits, rounded) & 1;
        denominators += 2.0 * kLanes;
    }
    std::int64_t count = 0;
    for (std::int64_t lane = 0; lane < kLanes; ++lane)
        count += odd[lane];
    for (; m <= last; ++m)
        count += termUnitsTiesToEven(m) & 1;
    return count;
}

std::int64_t alternatingSumOnAnyProcessor(std::int64_t first, std::int64_t last)
{
    return alternatingSum<Double2, Bits2>(first, last);
}

std::int64_t oddCountOnAnyProcessor(std::int64_t first, std::int64_t last)
{
    return oddCount<Double2, Bits2>(first, last);
}

#if defined(__x86_64__) || defined(__i386__)
// Eight or four divisions in one instruction, where the processor has them.
__attribute__((target("avx512f"))) std::int64_t alternatingSumOnAvx512(std::int64_t first, std::int64_t last)
{
    return alternatingSum<Double8, Bits8>(first, last);
}

__attribute__((target("avx512f"))) std::int64_t oddCountOnAvx512(std::int64_t first, std::int64_t last)
{
    return oddCount<Double8, Bits8>(first, last);
}

__attribute__((target("avx2"))) std::int64_t alternatingSumOnAvx2(std::int64_t first, std::int64_t last)
{
    return alternatingSum<Double4, Bits4>(first, last);
}

__attribute__((target("avx2"))) std::int64_t oddCountOnAvx2(std::int64_t first, std::int64_t last)
{
    return oddCount<Double4, Bits4>(first, last);
}
#endif

struct Kernels {
    std::int64_t (*alternatingSum)(std::int64_t, std::int64_t);
    std::int64_t (*oddCount)(std::int64_t, std::int64_t);
};

// Chosen at the first call rather than by the loader: the sanitizers' run-time cannot
// run the loader's choice before it has started.
const Kernels& kernelsFor(Divisions divisions)
{
    static const Kernels baseline{alternatingSumOnAnyProcessor, oddCountOnAnyProcessor};
    static const Kernels widest = [] {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_cpu_init();
        if (__builtin_cpu_supports("avx512f"))
            return Kernels{alternatingSumOnAvx512, oddCountOnAvx512};
        if (__builtin_cpu_supports("avx2"))
            return Kernels{alternatingSumOnAvx2, oddCountOnAvx2};
#endif
        return baseline;
    }();
    return divisions == Divisions::Widest ? widest : baseline;
}

// A stretch the forms take: steps from 2 to 2^52 without a tie, or none.
[[maybe_unused]] bool isStretchOfUnits(std::int64_t first, std::int64_t last)
{
    return first > last || (first >= 2 && last <= kLastStepInUnits && !tieAmong(first, last));
}

}  // namespace

std::int64_t termUnits(std::int64_t k)
{
    assert(k >= 1 && k <= kLastStepInUnits);
    const auto d = static_cast<std::uint64_t>(2 * k - 1);
    return static_cast<std::int64_t>((kUnitsInTwo + d) / (2 * d));
}

std::int64_t afterTie(std::int64_t units, std::int64_t k)
{
    assert(std::binary_search(kTiedSteps.begin(), kTiedSteps.end(), k));
    const auto d = static_cast<std::uint64_t>(2 * k - 1);
    const auto below = static_cast<std::int64_t>((kUnitsInTwo / 2) / d);
    const std::int64_t withBelow = units + signOf(k) * below;
    return withBelow % 2 == 0 ? withBelow : withBelow + signOf(k);
}

std::int64_t unitsPastTheLastStepInUnits(std::int64_t unitsAtLastStepInUnits, std::int64_t k)
{
    assert(k > kLastStepInUnits);
    constexpr std::int64_t kFirstHalfUnitStep = kLastStepMovingTheSum - 1;
    if (k < kFirstHalfUnitStep)
        return unitsAtLastStepInUnits + (k - kLastStepInUnits) % 2;
    // One unit up after step 2^53 - 1, an odd number of steps past 2^52. Half a unit taken
    // away rounds to the even one of the sum and the unit below it; half a unit added to
    // that even sum rounds back to it.
    const std::int64_t beforeTheHalves = unitsAtLastStepInUnits + 1;
    return beforeTheHalves % 2 == 0 ? beforeTheHalves : beforeTheHalves - 1;
}

std::int64_t unitsOneByOne(std::int64_t first, std::int64_t last, Divisions divisions)
{
    assert(isStretchOfUnits(first, last));
    return first <= last ? kernelsFor(divisions).alternatingSum(first, last) : 0;
}

std::int64_t unitsByRuns(std::int64_t first, std::int64_t last, Divisions divisions)
{
    assert(isStretchOfUnits(first, last));
    if (first > last)
        return 0;
    const std::int64_t atFirst = termUnits(first);
    const std::int64_t atLast = termUnits(last);
    // Every value m from atLast + 1 to atFirst holds up to step termUnits(m), inside
    // the steps; counted by the parity of that step. A tied m's division rounds to the
    // even neighbour, so the odd ones among them are added apart.
    std::int64_t oddEnds = kernelsFor(divisions).oddCount(atLast + 1, atFirst);
    for (const auto* tie = std::upper_bound(kTiedSteps.begin(), kTiedSteps.end(), atLast);
         tie != kTiedSteps.end() && *tie <= atFirst; ++tie)
        oddEnds += termUnits(*tie) % 2;
    const std::int64_t endsLikeFirst = first % 2 == 1 ? oddEnds : (atFirst - atLast) - oddEnds;
    // The value at the last step holds over all of them: their alternation.
    const std::int64_t alternation = (last - first) % 2 == 0 ? signOf(first) : 0;
    return atLast * alternation + signOf(first) * endsLikeFirst;
}

std::int64_t stepsUnits(std::int64_t first, std::int64_t last)
{
    return first > kRunsCrossover ? unitsByRuns(first, last) : unitsOneByOne(first, last);
}

std::int64_t stepsWork(std::int64_t first, std::int64_t last)
{
    assert(first > last || (first >= 2 && last <= kLastStepInUnits));
    if (first > last)
        return 0;
    return first > kRunsCrossover ? termUnits(first) - termUnits(last) : last - first + 1;
}

}  // namespace tandrel
