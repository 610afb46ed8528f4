// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/leibniz/step_number.h"

namespace tandrel {

class OutputFiles;

inline constexpr std::string_view kLeibnizResultPath = "C:\\tandrel1.txt";

// The count of a run, read once from the text the user gave, and the steps a run for it
// makes: the last k with k <= number, none below 1. Any count a double holds ends at
// once (engine/leibniz/series.h).
struct LeibnizCount {
    double number;
    StepNumber steps;
    // Whether a step of the run equals the count, the step that writes the result lines:
    // whether the count is whole.
    bool reachesTheCount() const { return steps >= StepNumber(1) && number == steps.nearestDouble(); }
};

// The count typed in `text` (as textToNumber reads numbers); nothing when it is no number.
std::optional<LeibnizCount> readLeibnizCount(std::string_view text);

// The largest count the command line takes, for a run and for a convergence: a count it
// takes is a whole number in 64 bits, with room to spare.
inline constexpr std::int64_t kLargestWholeCount = std::int64_t{1} << 61;

// `number` as such a count: a whole number from 1 to kLargestWholeCount, or nothing.
std::optional<std::int64_t> wholeCount(double number);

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
    virtual void checkpointReached(const StepNumber& /*k*/, double /*approximation*/, bool /*last*/) {}
    virtual void finished() {}
    // Asked some microseconds apart, and once more before the result is put in place;
    // true ends the run there: no further checkpoint, no result lines and the earlier
    // result left where it is, but finished all the same.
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

// Sums the series for `count` and writes the two result lines to the result file at the step equal to the
// count; after the last step the file, with or without lines, takes the place of the earlier one. No count
// (the text was no number) makes no step, and a stopped run no further step: both leave the earlier file
// alone. The notifications are sent all the same.
LeibnizOutcome runLeibniz(const std::optional<LeibnizCount>& count, LeibnizObserver& observer,
                          OutputFiles& files);

// What a window makes its run with: runLeibniz itself, unless overridden (tests hold a
// run back to see it in progress).
class LeibnizEngine {
public:
    virtual ~LeibnizEngine() = default;
    virtual LeibnizOutcome run(const std::optional<LeibnizCount>& count, LeibnizObserver& observer,
                               OutputFiles& files)
    {
        return runLeibniz(count, observer, files);
    }
};

}  // namespace tandrel
