// SPDX-License-Identifier: MIT
#pragma once

// The Leibniz series summed the plainest way: one division per term, each added to or
// taken away from the sum as it comes, in double. What every sum the program shows and
// writes must match bit for bit, and what the benchmarks measure the engine against.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

namespace tandrel::testing {

// The terms of steps `first` to `last` added one by one onto `sum`, the sum after step
// first - 1: the sum after step `last`.
inline double addTermsInOrder(double sum, std::int64_t first, std::int64_t last)
{
    for (std::int64_t k = first; k <= last; ++k) {
        const double term = 1.0 / static_cast<double>(2 * k - 1);
        sum = k % 2 == 0 ? sum - term : sum + term;
    }
    return sum;
}

// The sum after `steps` steps; 0 for none.
inline double inOrderSum(std::int64_t steps)
{
    return addTermsInOrder(0.0, 1, steps);
}

// The sums after each of `steps` (ascending), in one pass.
inline std::vector<double> inOrderSums(std::span<const std::int64_t> steps)
{
    std::vector<double> sums;
    double sum = 0;
    std::int64_t done = 0;
    for (const std::int64_t step : steps) {
        sum = addTermsInOrder(sum, done + 1, step);
        done = std::max(done, step);
        sums.push_back(sum);
    }
    return sums;
}

// The sums at counts the loop takes too long to reach in a test (seconds), printed by
// `tandrel_in_order_table --far` with the loop above and written here.
struct FarInOrderSum {
    std::int64_t steps;
    double sum;
};

inline constexpr FarInOrderSum kFarInOrderSums[] = {
    {1'000'000'000, 0x1.921fb5421c1acp-1},
    {3'000'000'000, 0x1.921fb5438ab91p-1},
    {10'000'000'000, 0x1.921fb5440b0c1p-1},
};

// The sum after `steps` from kFarInOrderSums; not a number for steps it has not got.
constexpr double farInOrderSum(std::int64_t steps)
{
    for (const FarInOrderSum& far : kFarInOrderSums)
        if (far.steps == steps)
            return far.sum;
    return std::numeric_limits<double>::quiet_NaN();
}

}  // namespace tandrel::testing
