// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace tandrel::bench {

// The series summed the plainest way: one division per term, each added to or taken
// away from the sum as it comes. What every sum the program shows and writes must match
// bit for bit, and what its speed is measured against.

// From `sum` after step first - 1, the terms of steps `first` to `last`.
inline double plainLeibnizFrom(double sum, std::int64_t first, std::int64_t last)
{
    for (std::int64_t k = first; k <= last; ++k) {
        const double term = 1.0 / static_cast<double>(2 * k - 1);
        sum = k % 2 == 0 ? sum - term : sum + term;
    }
    return sum;
}

// The sum after `last` steps, the first term taken as it is.
inline double plainLeibnizSum(std::int64_t last)
{
    return last < 1 ? 0.0 : plainLeibnizFrom(1.0, 2, last);
}

// The sums after each of `steps` (ascending, each from 1), in one pass.
inline std::vector<double> plainLeibnizSums(std::span<const std::int64_t> steps)
{
    std::vector<double> sums;
    double sum = 0;
    std::int64_t done = 0;
    for (const std::int64_t step : steps) {
        sum = done == 0 ? plainLeibnizSum(step) : plainLeibnizFrom(sum, done + 1, step);
        done = step;
        sums.push_back(sum);
    }
    return sums;
}

}  // namespace tandrel::bench
