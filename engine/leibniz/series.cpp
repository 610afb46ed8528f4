// SPDX-License-Identifier: MIT
#include "series.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include "engine/leibniz/anchors.h"
#include "engine/leibniz/units.h"
#include "engine/thousand_step.h"

namespace tandrel {
namespace {

// Where the walk of a sum to step `last` (last >= 1) stops: at its last checkpoint when
// that is up to 2^52, kept until the sum is complete, and at its last step up to 2^52.
std::vector<std::int64_t> marksOfASum(const StepNumber& last)
{
    const StepNumber lastCheckpoint = last.checkpointAtOrBelow();
    std::vector<std::int64_t> marks;
    if (lastCheckpoint >= StepNumber(kStepsPerReport) && lastCheckpoint <= StepNumber(kLastStepInUnits))
        marks.push_back(lastCheckpoint.atMost(kLastStepInUnits));
    marks.push_back(last.atMost(kLastStepInUnits));
    return marks;
}

// A sum asked for its values at given steps: it wants no checkpoint and stops when asked.
class StoppableSums final : public LeibnizProgress {
public:
    explicit StoppableSums(const std::function<bool()>& stopRequested) : stopRequested_(stopRequested) {}
    bool stopRequested() override { return stopRequested_ && stopRequested_(); }

private:
    const std::function<bool()>& stopRequested_;
};

}  // namespace

static_assert(kMostWorkFromAnAnchor < kWorkWorthThreads, "a sum from an anchor takes no worker threads");

std::optional<double> sumLeibnizSeries(const StepNumber& last, LeibnizProgress& progress)
{
    assert(last >= StepNumber(1));
    const StepNumber lastCheckpoint = last.checkpointAtOrBelow();
    const std::vector<std::int64_t> marks = marksOfASum(last);
    const std::optional<std::vector<std::int64_t>> units =
        SeriesWalk(marks, anchorSums())
            .sums(progress, lastCheckpoint.atMost(std::numeric_limits<std::int64_t>::max()), 0);
    if (!units)
        return std::nullopt;
    double sum = sumOfUnits(units->back());
    std::optional<double> atLastCheckpoint;
    if (marks.size() == 2)
        atLastCheckpoint = sumOfUnits(units->front());
    // Past 2^52 the sum and its last checkpoint follow from the sum there.
    if (last > StepNumber(kLastStepInUnits)) {
        const auto pastTheUnits = [&](const StepNumber& k) {
            return sumOfUnits(unitsPastTheLastStepInUnits(units->back(), k.atMost(kLastStepMovingTheSum)));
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
    // The steps up to 2^52, and 2^52 itself when some lie past it: they follow from it.
    std::vector<std::int64_t> marks(steps.begin(),
                                    std::upper_bound(steps.begin(), steps.end(), kLastStepInUnits));
    const std::size_t inUnits = marks.size();
    if (inUnits < steps.size())
        marks.push_back(kLastStepInUnits);
    StoppableSums progress(stopRequested);
    const std::optional<std::vector<std::int64_t>> units =
        SeriesWalk(marks, anchorSums()).sums(progress, 0, threads);
    if (!units)
        return std::nullopt;
    sums.reserve(steps.size());
    for (std::size_t i = 0; i < steps.size(); ++i)
        sums.push_back(
            sumOfUnits(i < inUnits ? (*units)[i] : unitsPastTheLastStepInUnits(units->back(), steps[i])));
    return sums;
}

double leibnizWorkDone(double k, double steps)
{
    const StepNumber last = StepNumber::lastOf(steps);
    if (last < StepNumber(1) || !(k >= 1))
        return 0;
    const auto upTo =
        static_cast<std::int64_t>(std::min(std::floor(k), static_cast<double>(kLastStepInUnits)));
    return static_cast<double>(SeriesWalk(marksOfASum(last), anchorSums()).work(upTo));
}

double leibnizWork(double steps)
{
    return leibnizWorkDone(steps, steps);
}

std::int64_t costliestLeibnizCount()
{
    static const std::int64_t costliest = [] {
        const std::span<const SumInUnits> anchors = anchorSums();
        std::int64_t count = 1;
        double most = 0;
        for (std::size_t next = 1; next < anchors.size(); ++next) {
            // A sum to one step short of an anchor goes from the anchor before it.
            const std::int64_t shortOfIt = anchors[next].step - 1;
            const auto work = static_cast<double>(stepsWork(anchors[next - 1].step + 1, shortOfIt));
            if (work > most) {
                most = work;
                count = shortOfIt;
            }
        }
        return count;
    }();
    return costliest;
}

double leibnizSeconds(double steps, double secondsPerDivision)
{
    return leibnizWork(steps) * secondsPerDivision;
}

}  // namespace tandrel
