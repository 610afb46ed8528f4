// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace tandrel {

// The runs report every thousandth step: the steps whose decimal text ends in "000".
inline constexpr std::int64_t kStepsPerReport = 1000;

// Whether step k is one of the steps a run reports: k is at least 1000 and a multiple of it.
constexpr bool passesThousandStep(std::int64_t k)
{
    return k >= kStepsPerReport && k % kStepsPerReport == 0;
}

// The last step at or before k (k >= 0) that a run reports; 0 below the first one.
constexpr std::int64_t lastThousandStep(std::int64_t k)
{
    return k / kStepsPerReport * kStepsPerReport;
}

}  // namespace tandrel
