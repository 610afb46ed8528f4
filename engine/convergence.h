// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

// How 4 x S_k, four times the in-order double sum of the first k terms of
// 1 - 1/3 + 1/5 - 1/7 + ..., closes in on Pi as k grows: the values for a table, one a
// power of ten, and for a picture of the whole way.

namespace tandrel {

// A value that stands for Pi, held against Pi itself.
struct PiApproximation {
    double value;
    // value - Pi, within one rounding of the exact difference.
    double error;
    // How many decimals it is correct to: the most d with |error| at most half a unit
    // of the d-th decimal (0,5 x 10^-d).
    int correctDecimals;
};

PiApproximation approximationOfPi(double value);

// 4 x S_k for k terms.
struct LeibnizApproximation {
    std::int64_t terms;
    PiApproximation pi;
};

// One of Archimedes' bounds, 22/7 or 223/71: its error is the fraction's own, not that
// of the double nearest to it.
struct ArchimedesBound {
    std::string_view name;
    PiApproximation pi;
};

const std::array<ArchimedesBound, 2>& archimedesBounds();

struct Convergence {
    std::int64_t count = 0;
    // At 10, 100, 1000... up to the count, and at the count itself.
    std::vector<LeibnizApproximation> table;
    // From 1 term up to the count, spread evenly on a logarithmic scale, a few dozen
    // steps to each power of ten; an even and an odd count at each place, since from
    // about 10^10 terms on the rounding of the sum parts the two. The table's steps are
    // among them.
    std::vector<LeibnizApproximation> curve;
};

// The convergence for `count` (from 1 to kLargestWholeCount, engine/leibniz/run.h),
// summed by the Leibniz engine on `threads` worker threads in some milliseconds; nothing
// when `stopRequested`, asked as the sums go on, says so.
std::optional<Convergence> leibnizConvergence(std::int64_t count, unsigned threads,
                                              const std::function<bool()>& stopRequested = {});

}  // namespace tandrel
