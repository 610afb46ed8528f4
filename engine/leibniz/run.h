// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tandrel {

class OutputFiles;

inline constexpr std::string_view kLeibnizResultPath = "C:\\tandrel1.txt";

// The most steps a run makes: far beyond any count that could finish, and still safe for
// 2k - 1 in 64 bits.
inline constexpr std::int64_t kMostLeibnizSteps = std::int64_t{1} << 61;

// The count of a run, read once from the text the user gave, and the steps a run for it
// makes: the last k with k <= number, none below 1, at most kMostLeibnizSteps.
struct LeibnizCount {
    double number;
    std::int64_t steps;
    // Whether a step of the run equals the count: the step that writes the result lines.
    bool reachesTheCount() const { return steps >= 1 && static_cast<double>(steps) == number; }
};

// The count typed in `text` (as textToNumber reads numbers); nothing when it is no number.
std::optional<LeibnizCount> readLeibnizCount(std::string_view text);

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

// Sums the series for `count` on `threads` worker threads besides the calling one, and
// writes the two result lines to the result file at the step equal to the count; after
// the last step the file, with or without lines, takes the place of the earlier one. No
// count (the text was no number) makes no step, and a stopped run no further step: both
// leave the earlier file alone. The notifications are sent all the same.
LeibnizOutcome runLeibniz(const std::optional<LeibnizCount>& count, LeibnizObserver& observer,
                          OutputFiles& files, unsigned threads);

}  // namespace tandrel
