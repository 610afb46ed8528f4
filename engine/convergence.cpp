// SPDX-License-Identifier: MIT
#include "convergence.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string_view>

#include "engine/leibniz/series.h"

namespace tandrel {
namespace {

// Pi as the sum of two doubles: the one nearest to it, and what that one lacks.
constexpr double kPiHigh = 0x1.921fb54442d18p+1;
constexpr double kPiLow = 0x1.1a62633145c07p-53;

// Places on the curve to each power of ten: the picture's widest span, 1 to 2^61, puts
// some 1000 pixels under 19 powers of ten, so a place every pixel or two.
constexpr int kPlacesPerPowerOfTen = 40;

// As a number is correct to d decimals: its error is at most half a unit of the d-th.
// Digit by digit would say that 3,1416 has three decimals of Pi, and the double
// nearest 3,1416, 3,14159999..., five.
int correctDecimalsOf(double error)
{
    int decimals = 0;
    for (double halfUnit = 0.05; decimals < 20 && std::abs(error) <= halfUnit; halfUnit /= 10)
        ++decimals;
    return decimals;
}

// numerator/denominator - Pi: the fraction less its double is the remainder, exact by
// a fused multiply-add, over the denominator. Both doubles lie within a factor of two of
// Pi, so their differences from kPiHigh are exact.
double fractionError(double numerator, double denominator)
{
    const double quotient = numerator / denominator;
    const double rest = std::fma(-quotient, denominator, numerator) / denominator;
    return (quotient - kPiHigh) + (rest - kPiLow);
}

ArchimedesBound boundOf(std::string_view name, double numerator, double denominator)
{
    const double error = fractionError(numerator, denominator);
    return {name, {numerator / denominator, error, correctDecimalsOf(error)}};
}

// The table's steps: each power of ten up to the count, and the count.
std::vector<std::int64_t> tableSteps(std::int64_t count)
{
    std::vector<std::int64_t> steps;
    for (std::int64_t power = 10; power <= count; power *= 10) {
        steps.push_back(power);
        // The next power would pass the count, and perhaps 64 bits.
        if (power > count / 10)
            break;
    }
    if (steps.empty() || steps.back() != count)
        steps.push_back(count);
    return steps;
}

// The steps whose in-order sums make the convergence for `count`, ascending: the
// table's and the curve's.
std::vector<std::int64_t> convergenceSteps(std::int64_t count)
{
    std::vector<std::int64_t> steps = tableSteps(count);
    for (int place = 0;; ++place) {
        const auto step = std::llround(std::pow(10.0, static_cast<double>(place) / kPlacesPerPowerOfTen));
        if (step > count)
            break;
        steps.push_back(step);
        if (step < count)
            steps.push_back(step + 1);
    }
    std::sort(steps.begin(), steps.end());
    steps.erase(std::unique(steps.begin(), steps.end()), steps.end());
    return steps;
}

// The convergence for `count` from the in-order sums at each of its steps.
Convergence convergenceFromSums(std::int64_t count, std::span<const std::int64_t> steps,
                                std::span<const double> sums)
{
    Convergence convergence{.count = count, .table = {}, .curve = {}};
    convergence.curve.reserve(steps.size());
    for (std::size_t i = 0; i < steps.size(); ++i)
        convergence.curve.push_back({steps[i], approximationOfPi(4 * sums[i])});
    for (const std::int64_t step : tableSteps(count))
        convergence.table.push_back(*std::lower_bound(
            convergence.curve.begin(), convergence.curve.end(), step,
            [](const LeibnizApproximation& point, std::int64_t terms) { return point.terms < terms; }));
    return convergence;
}

}  // namespace

PiApproximation approximationOfPi(double value)
{
    // Near Pi the first difference is exact, the second rounds once.
    const double error = (value - kPiHigh) - kPiLow;
    return {.value = value, .error = error, .correctDecimals = correctDecimalsOf(error)};
}

const std::array<ArchimedesBound, 2>& archimedesBounds()
{
    static const std::array<ArchimedesBound, 2> bounds = {boundOf("22/7", 22, 7), boundOf("223/71", 223, 71)};
    return bounds;
}

std::optional<Convergence> leibnizConvergence(std::int64_t count, unsigned threads,
                                              const std::function<bool()>& stopRequested)
{
    const std::vector<std::int64_t> steps = convergenceSteps(count);
    const std::optional<std::vector<double>> sums = leibnizSumsAt(steps, threads, stopRequested);
    if (!sums)
        return std::nullopt;
    return convergenceFromSums(count, steps, *sums);
}

}  // namespace tandrel
