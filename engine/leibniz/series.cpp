// SPDX-License-Identifier: MIT
#include "series.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/leibniz/pieces.h"
#include "engine/leibniz/units.h"
#include "engine/thousand_step.h"

namespace tandrel {
namespace {

constexpr std::int64_t kOneInUnits = std::int64_t{1} << 53;
constexpr double kUnit = 0x1p-53;
// Below this many divisions a sum takes well under a millisecond on one thread: less
// than starting the threads would.
constexpr double kWorkWorthThreads = 0x1p20;

double sumOf(std::int64_t units)
{
    return static_cast<double>(units) * kUnit;
}

// Walks the in-order sum from step 1 to `last`, stopping at each of `marks` (ascending,
// from 1 to `last`) to hand its sum to `markReached`, and handing the progress the
// checkpoints below `checkpointsBefore` it wants.
class SeriesWalk {
public:
    SeriesWalk(std::span<const std::int64_t> marks, const std::function<void(double)>& markReached,
               LeibnizProgress& progress, std::int64_t checkpointsBefore)
        : marks_(marks), markReached_(markReached), progress_(progress), checkpointsBefore_(checkpointsBefore)
    {
    }

    std::optional<double> walk(std::int64_t last, unsigned threads)
    {
        const std::int64_t unitsEnd = std::min(last, kLastStepInUnits);
        const std::vector<StepsPiece> pieces = planPieces(unitsEnd, marks_);
        const bool worthThreads = leibnizWork(static_cast<double>(unitsEnd)).divisions >= kWorkWorthThreads;
        PiecesAhead ahead(pieces, worthThreads ? threads : 0);
        std::int64_t units = kOneInUnits;  // the first term, 1
        passMarks(1, 1.0);
        for (std::size_t index = 0; index < pieces.size(); ++index) {
            const StepsPiece& piece = pieces[index];
            const std::int64_t before = units;
            units = piece.tied ? afterTie(units, piece.first) : units + ahead.take(index);
            passMarks(piece.last, sumOf(units));
            if (progress_.stopRequested())
                return std::nullopt;
            // The checkpoint last passed, from the sum on either side of it.
            const std::int64_t checkpoint = lastThousandStep(piece.last);
            if (checkpoint >= piece.first - 1 && offerCheckpoint(checkpoint)) {
                const std::int64_t at = checkpoint == piece.last ? units
                                        : checkpoint == piece.first - 1
                                            ? before
                                            : units - stepsUnits(checkpoint + 1, piece.last);
                progress_.checkpointReached(checkpoint, sumOf(at), false);
            }
        }
        double sum = sumOf(units);
        for (std::int64_t first = unitsEnd + 1; first <= last;) {
            // To the next checkpoint or mark, whichever comes first.
            std::int64_t stretchEnd = std::min(last, lastThousandStep(first - 1) + kStepsPerReport);
            if (nextMark_ < marks_.size())
                stretchEnd = std::min(stretchEnd, marks_[nextMark_]);
            sum = addLeibnizTermsPlain(sum, first, stretchEnd);
            first = stretchEnd + 1;
            passMarks(stretchEnd, sum);
            if (progress_.stopRequested())
                return std::nullopt;
            if (passesThousandStep(stretchEnd) && offerCheckpoint(stretchEnd))
                progress_.checkpointReached(stretchEnd, sum, false);
        }
        return sum;
    }

private:
    void passMarks(std::int64_t k, double sum)
    {
        for (; nextMark_ < marks_.size() && marks_[nextMark_] == k; ++nextMark_)
            markReached_(sum);
    }

    // Offers a checkpoint not handed on yet to the progress, which may count the offers;
    // one it wants is from then on the last handed on, and the caller hands it on.
    bool offerCheckpoint(std::int64_t checkpoint)
    {
        if (!passesThousandStep(checkpoint) || checkpoint <= handedOn_ || checkpoint >= checkpointsBefore_
            || !progress_.checkpointWanted())
            return false;
        handedOn_ = checkpoint;
        return true;
    }

    std::span<const std::int64_t> marks_;
    const std::function<void(double)>& markReached_;
    LeibnizProgress& progress_;
    const std::int64_t checkpointsBefore_;
    std::size_t nextMark_ = 0;
    std::int64_t handedOn_ = 0;
};

// A sum asked for its values at given steps: it wants no checkpoint and stops when asked.
class StoppableSums final : public LeibnizProgress {
public:
    explicit StoppableSums(const std::function<bool()>& stopRequested) : stopRequested_(stopRequested) {}
    bool stopRequested() override { return stopRequested_ && stopRequested_(); }

private:
    const std::function<bool()>& stopRequested_;
};

}  // namespace

std::optional<double> sumLeibnizSeries(std::int64_t last, LeibnizProgress& progress, unsigned threads)
{
    assert(last >= 1);
    // The last checkpoint is a mark of the walk, kept until the sum is complete.
    const std::int64_t lastCheckpoint = lastThousandStep(last);
    const std::int64_t marks[] = {lastCheckpoint};
    std::optional<double> atLastCheckpoint;
    const std::function<void(double)> keep = [&](double sum) { atLastCheckpoint = sum; };
    SeriesWalk walk(passesThousandStep(lastCheckpoint) ? marks : std::span<const std::int64_t>(), keep,
                    progress, lastCheckpoint);
    const std::optional<double> sum = walk.walk(last, threads);
    if (sum && atLastCheckpoint)
        progress.checkpointReached(lastCheckpoint, *atLastCheckpoint, true);
    return sum;
}

std::optional<std::vector<double>> leibnizSumsAt(std::span<const std::int64_t> steps, unsigned threads,
                                                 const std::function<bool()>& stopRequested)
{
    std::vector<double> sums;
    if (steps.empty())
        return sums;
    assert(steps.front() >= 1 && std::is_sorted(steps.begin(), steps.end()));
    sums.reserve(steps.size());
    const std::function<void(double)> keep = [&](double sum) { sums.push_back(sum); };
    StoppableSums progress(stopRequested);
    SeriesWalk walk(steps, keep, progress, 0);
    if (!walk.walk(steps.back(), threads))
        return std::nullopt;
    return sums;
}

// Out of line: inlined into the walk, the sum went through memory at every step, which
// made each step three times as slow.
[[gnu::noinline]] double addLeibnizTermsPlain(double sum, std::int64_t first, std::int64_t last)
{
    for (std::int64_t k = first; k <= last; ++k) {
        const double term = 1.0 / static_cast<double>(2 * k - 1);
        sum = k % 2 == 0 ? sum - term : sum + term;
    }
    return sum;
}

LeibnizWork leibnizWork(double steps)
{
    constexpr auto kCrossover = static_cast<double>(kRunsCrossover);
    constexpr auto kLast = static_cast<double>(kLastStepInUnits);
    if (!(steps > kCrossover))
        return {.divisions = steps, .additions = 0};
    const auto byRuns = static_cast<std::int64_t>(std::floor(std::min(steps, kLast)));
    return {.divisions = kCrossover + static_cast<double>(stepsWork(kRunsCrossover + 1, byRuns)),
            .additions = steps > kLast ? std::floor(steps) - kLast : 0};
}

}  // namespace tandrel
