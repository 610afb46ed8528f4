// SPDX-License-Identifier: MIT
#include "series.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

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

// Walks the in-order sum from step 1 to a step up to 2^52, stopping at each of `marks`
// (ascending, from 1) it passes to hand its sum to `markReached`, and handing the progress
// the checkpoints below `checkpointsBefore` it wants; the marks past 2^52 follow from the
// sum there.
class SeriesWalk {
public:
    SeriesWalk(std::span<const std::int64_t> marks, const std::function<void(double)>& markReached,
               LeibnizProgress& progress, std::int64_t checkpointsBefore)
        : marks_(marks), markReached_(markReached), progress_(progress), checkpointsBefore_(checkpointsBefore)
    {
    }

    // The sum in units after step `last` (1 <= last <= 2^52); nothing when stopped.
    std::optional<std::int64_t> walk(std::int64_t last, unsigned threads)
    {
        const std::vector<StepsPiece> pieces = planPieces(last, marks_);
        const bool worthThreads = leibnizWork(static_cast<double>(last)) >= kWorkWorthThreads;
        PiecesAhead ahead(pieces, worthThreads ? threads : 0);
        std::int64_t units = kOneInUnits;  // the first term, 1
        passMarks(1, units);
        for (std::size_t index = 0; index < pieces.size(); ++index) {
            const StepsPiece& piece = pieces[index];
            const std::int64_t before = units;
            units = piece.tied ? afterTie(units, piece.first) : units + ahead.take(index);
            passMarks(piece.last, units);
            if (progress_.stopRequested())
                return std::nullopt;
            // The checkpoint last passed, from the sum on either side of it.
            const std::int64_t checkpoint = lastThousandStep(piece.last);
            if (checkpoint >= piece.first - 1 && offerCheckpoint(checkpoint)) {
                const std::int64_t at = checkpoint == piece.last ? units
                                        : checkpoint == piece.first - 1
                                            ? before
                                            : units - stepsUnits(checkpoint + 1, piece.last);
                progress_.checkpointReached(StepNumber(checkpoint), sumOf(at), false);
            }
        }
        return units;
    }

    // The marks past 2^52, from the sum in units after step 2^52.
    void passMarksPastTheLastStepInUnits(std::int64_t unitsAtLastStepInUnits)
    {
        for (; nextMark_ < marks_.size(); ++nextMark_)
            markReached_(sumOf(unitsPastTheLastStepInUnits(unitsAtLastStepInUnits, marks_[nextMark_])));
    }

private:
    void passMarks(std::int64_t k, std::int64_t units)
    {
        for (; nextMark_ < marks_.size() && marks_[nextMark_] == k; ++nextMark_)
            markReached_(sumOf(units));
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

std::optional<double> sumLeibnizSeries(const StepNumber& last, LeibnizProgress& progress, unsigned threads)
{
    assert(last >= StepNumber(1));
    // The last checkpoint up to 2^52 is a mark of the walk, kept until the sum is complete;
    // one past it follows from the sum at 2^52.
    const StepNumber lastCheckpoint = last.checkpointAtOrBelow();
    const std::int64_t marks[] = {lastCheckpoint.atMost(kLastStepInUnits)};
    const bool marked =
        lastCheckpoint >= StepNumber(kStepsPerReport) && lastCheckpoint <= StepNumber(kLastStepInUnits);
    std::optional<double> atLastCheckpoint;
    const std::function<void(double)> keep = [&](double sum) { atLastCheckpoint = sum; };
    SeriesWalk walk(marked ? marks : std::span<const std::int64_t>(), keep, progress,
                    lastCheckpoint.atMost(std::numeric_limits<std::int64_t>::max()));
    const std::optional<std::int64_t> units = walk.walk(last.atMost(kLastStepInUnits), threads);
    if (!units)
        return std::nullopt;
    double sum = sumOf(*units);
    if (last > StepNumber(kLastStepInUnits)) {
        const auto pastTheUnits = [&](const StepNumber& k) {
            return sumOf(unitsPastTheLastStepInUnits(*units, k.atMost(kLastStepMovingTheSum)));
        };
        sum = pastTheUnits(last);
        if (lastCheckpoint > StepNumber(kLastStepInUnits))
            atLastCheckpoint = pastTheUnits(lastCheckpoint);
    }
    if (atLastCheckpoint)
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
    const std::optional<std::int64_t> units = walk.walk(std::min(steps.back(), kLastStepInUnits), threads);
    if (!units)
        return std::nullopt;
    walk.passMarksPastTheLastStepInUnits(*units);
    return sums;
}

double leibnizWork(double steps)
{
    constexpr auto kCrossover = static_cast<double>(kRunsCrossover);
    if (!(steps > kCrossover))
        return steps;
    const auto byRuns =
        static_cast<std::int64_t>(std::floor(std::min(steps, static_cast<double>(kLastStepInUnits))));
    return kCrossover + static_cast<double>(stepsWork(kRunsCrossover + 1, byRuns));
}

double leibnizSeconds(double steps, double secondsPerDivision)
{
    return leibnizWork(steps) * secondsPerDivision;
}

}  // namespace tandrel
