// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace tandrel {

// What a sum of the series reports as it goes, on the thread that asked for the sum.
// Unless overridden, nobody looks and the sum always goes on.
class LeibnizProgress {
public:
    virtual ~LeibnizProgress() = default;
    // Asked whenever the sum has passed a checkpoint beyond the last one handed on,
    // some microseconds apart: whether to hand that one on now.
    virtual bool checkpointWanted() { return false; }
    // The sum after step k, a multiple of 1000: one that was wanted, or the last
    // checkpoint of the sum (`last`), which always comes once the sum is complete, after
    // every other.
    virtual void checkpointReached(std::int64_t /*k*/, double /*sum*/, bool /*last*/) {}
    // Asked between stretches of the sum, some microseconds apart on any processor;
    // true ends the sum there, and no checkpoint comes after it.
    virtual bool stopRequested() { return false; }
};

// The sum of the first `last` terms (last >= 1) of 1 - 1/3 + 1/5 - 1/7 + ..., bit for
// bit what adding one term after the other gives, checkpoints included; nothing when
// stopped. Up to step 2^52 in units of 2^-53 (engine/leibniz/units.h), by runs past the
// crossover: any count there takes about 2^27 divisions, on `threads` worker threads
// besides the calling one, which takes the progress calls and sums along. Past 2^52,
// where 2k - 1 is no longer exact in a double, one term after the other on the calling
// thread.
std::optional<double> sumLeibnizSeries(std::int64_t last, LeibnizProgress& progress, unsigned threads);

// The in-order sums after each of `steps` (ascending, each from 1), as sumLeibnizSeries
// has them on `threads` worker threads: all of them together cost about as much as the
// largest alone, some milliseconds for any step up to 2^52, plus one addition for each
// step past it. Nothing when `stopRequested` (asked as a sum asks it) says so.
std::optional<std::vector<double>> leibnizSumsAt(std::span<const std::int64_t> steps, unsigned threads,
                                                 const std::function<bool()>& stopRequested = {});

// The terms of steps `first` to `last` (first >= 2) added to `sum` one after the other,
// each 1/(2k-1) by a division: added when k is odd, taken away when k is even. How a
// sum goes on past 2^52.
double addLeibnizTermsPlain(double sum, std::int64_t first, std::int64_t last);

// What summing the first `steps` terms costs, for any number of steps a double holds:
// the divisions of the sum up to 2^52, where each step up to the crossover counts as
// one (so that below it the work is `steps` itself), and the additions past 2^52.
struct LeibnizWork {
    double divisions;
    double additions;
};
LeibnizWork leibnizWork(double steps);

// About as long as one addition past 2^52 takes, on one thread, the sum up to 2^52 makes
// this many divisions on all processors of an ordinary machine. A rough weight for the
// two kinds of work: past the first seconds past 2^52 the additions are all that counts.
inline constexpr double kDivisionsPerAddition = 100;

}  // namespace tandrel
