// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>

namespace tandrel {

// What a sum of the series reports as it goes, on the thread that asked for the sum.
// Unless overridden, nobody looks and the sum always goes on.
class LeibnizProgress {
public:
    virtual ~LeibnizProgress() = default;
    // The sum after step k, a multiple of 1000.
    virtual void checkpointReached(std::int64_t /*k*/, double /*sum*/) {}
    // Asked between blocks of a million steps: well under a millisecond apart on all
    // processors, a few milliseconds at most on one.
    virtual bool stopRequested() { return false; }
};

// The sum of the first `last` terms (last >= 1) of 1 - 1/3 + 1/5 - 1/7 + ..., bit for
// bit what adding one term after the other gives, checkpoints included; nothing when
// stopped, after which no checkpoint comes. Worked out on `threads` worker threads
// besides the calling one, which takes the progress calls (with none, the calling
// thread works it all out).
std::optional<double> sumLeibnizSeries(std::int64_t last, LeibnizProgress& progress, unsigned threads);

// How many worker threads a run sums on: the count the user asked for (--threads, or
// TANDREL_THREADS), else one per processor the program may run on but the one the
// calling thread keeps busy.
unsigned leibnizThreadCount();

// The terms of steps `first` to `last` (first >= 2) added to `sum` one after the other,
// each 1/(2k-1) by a division: added when k is odd, taken away when k is even. The
// reference every faster form must match.
double addLeibnizTermsPlain(double sum, std::int64_t first, std::int64_t last);

}  // namespace tandrel
