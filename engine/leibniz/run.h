// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tandrel {

class OutputFiles;

inline constexpr std::string_view kLeibnizResultPath = "C:\\tandrel1.txt";

// What a window shows of a Leibniz run. Calls come synchronously, on the thread that
// called runLeibniz, while other threads work the sums out ahead. Each call does
// nothing unless overridden: this observer itself watches a run that nobody sees.
class LeibnizObserver {
public:
    virtual ~LeibnizObserver() = default;
    virtual void runStarting(double /*count*/) {}
    virtual void calculating() {}
    // Asked whenever the run has passed a checkpoint beyond the last one handed on, some
    // microseconds apart: whether to show that one now.
    virtual bool checkpointWanted() { return false; }
    // Step k, a multiple of 1000, with the approximation 4 x sum after it: one that was
    // wanted, or the last checkpoint of the run (`last`), which always comes once the
    // run has reached its last step, after every other and before the result lines.
    virtual void checkpointReached(std::int64_t /*k*/, double /*approximation*/, bool /*last*/) {}
    virtual void finished() {}
    // Asked some microseconds apart; true ends the run there: no further checkpoint and
    // no result lines, but finished all the same.
    virtual bool stopRequested() { return false; }
};

struct LeibnizOutcome {
    bool countValid = true;
    // The result file could not be created, written or put in place: its two lines are
    // not all there.
    bool fileFailed = false;
    // The run was asked to stop before its last step.
    bool stopped = false;
    // The two result lines, once the run has come to the step that writes them: what
    // the user is still to be given when the file could not take them.
    std::vector<std::string> resultLines;
};

// How many steps a run for `count` makes: the last k with k <= count, none below 1.
std::int64_t leibnizStepCount(double count);

// Sums the series for the count typed in `countText` and writes the two result lines to
// the result file at the step equal to the count; after the last step the file, with or
// without lines, takes the place of the earlier one. A count that is not a number makes
// no step, and a stopped run no further step: both leave the earlier file alone. The
// notifications are sent all the same.
LeibnizOutcome runLeibniz(const std::string& countText, LeibnizObserver& observer, OutputFiles& files);

}  // namespace tandrel
