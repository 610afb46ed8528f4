// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <span>

#include "engine/leibniz/walk.h"

namespace tandrel {

// The most divisions a sum makes from the greatest anchor at or below its count: some
// tens of microseconds on one processor, less than starting a worker thread takes.
inline constexpr std::int64_t kMostWorkFromAnAnchor = std::int64_t{1} << 17;

// The in-order sums at the anchor steps, which the build works out once by the walk from
// step 1 (make_anchor_sums.cpp): ascending, from step 1 to step 2^52, every step between
// a multiple of 1000, each as far on as kMostWorkFromAnAnchor allows, so that from the
// greatest of them at or below any count the sum makes at most that many divisions; the
// last two are the last checkpoint up to 2^52 and 2^52, so that a count from there on
// makes none.
std::span<const SumInUnits> anchorSums();

}  // namespace tandrel
