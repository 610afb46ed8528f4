// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <span>

#include "engine/leibniz/anchors.h"
#include "engine/leibniz/units.h"

namespace tandrel::testing {

// The anchor a sum to `count` (1 <= count <= 2^52) goes from when its last checkpoint is
// at or past it: the greatest at or below the count.
inline const SumInUnits& anchorAtOrBelow(std::int64_t count)
{
    const std::span<const SumInUnits> anchors = anchorSums();
    return *std::prev(std::upper_bound(anchors.begin(), anchors.end(), count,
                                       [](std::int64_t k, const SumInUnits& sum) { return k < sum.step; }));
}

// The first anchor past the crossover, where the anchors go by the value of the term.
inline const SumInUnits& anchorPastTheCrossover()
{
    const std::span<const SumInUnits> anchors = anchorSums();
    return *std::find_if(anchors.begin(), anchors.end(),
                         [](const SumInUnits& anchor) { return anchor.step > kRunsCrossover; });
}

}  // namespace tandrel::testing
