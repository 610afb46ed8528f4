// SPDX-License-Identifier: MIT
#include "walk.h"

#include <algorithm>
#include <cassert>
#include <iterator>
#include <utility>

#include "engine/leibniz/pieces.h"
#include "engine/leibniz/units.h"
#include "engine/thousand_step.h"

namespace tandrel {
namespace {

// Hands on the marks a walk passes and the checkpoints the progress wants.
class Passing {
public:
    Passing(std::span<const std::int64_t> marks, LeibnizProgress& progress, std::int64_t checkpointsBefore)
        : marks_(marks), progress_(progress), checkpointsBefore_(checkpointsBefore)
    {
        sums_.reserve(marks.size());
    }

    // The walk is at step k with the sum `units`.
    void at(std::int64_t k, std::int64_t units)
    {
        while (sums_.size() < marks_.size() && marks_[sums_.size()] == k)
            sums_.push_back(units);
    }

    // The walk has summed `piece` from the sum `before` to `units`: the checkpoint last
    // passed, worked out from the sums on either side of it, if the progress wants it.
    void passed(const StepsPiece& piece, std::int64_t before, std::int64_t units)
    {
        const std::int64_t checkpoint = lastThousandStep(piece.last);
        if (checkpoint < piece.first - 1 || !offer(checkpoint))
            return;
        const std::int64_t atCheckpoint = checkpoint == piece.last ? units
                                          : checkpoint == piece.first - 1
                                              ? before
                                              : units - stepsUnits(checkpoint + 1, piece.last);
        progress_.checkpointReached(StepNumber(checkpoint), sumOfUnits(atCheckpoint), false);
    }

    std::vector<std::int64_t> takeSums() { return std::move(sums_); }

private:
    // Offers a checkpoint not handed on yet to the progress, which may count the offers;
    // one it wants is from then on the last handed on, and the caller hands it on.
    bool offer(std::int64_t checkpoint)
    {
        if (!passesThousandStep(checkpoint) || checkpoint <= handedOn_ || checkpoint >= checkpointsBefore_
            || !progress_.checkpointWanted())
            return false;
        handedOn_ = checkpoint;
        return true;
    }

    std::span<const std::int64_t> marks_;
    LeibnizProgress& progress_;
    const std::int64_t checkpointsBefore_;
    std::vector<std::int64_t> sums_;
    std::int64_t handedOn_ = 0;
};

}  // namespace

SeriesWalk::SeriesWalk(std::span<const std::int64_t> marks, std::span<const SumInUnits> known) : marks_(marks)
{
    assert(std::is_sorted(marks.begin(), marks.end()) && (marks.empty() || marks.front() >= 1)
           && (marks.empty() || marks.back() <= kLastStepInUnits));
    assert(!known.empty() && known.front().step == 1);
    std::int64_t at = 0;
    for (const std::int64_t mark : marks) {
        if (mark <= at)
            continue;
        const SumInUnits& from =
            *std::prev(std::upper_bound(known.begin(), known.end(), mark,
                                        [](std::int64_t k, const SumInUnits& sum) { return k < sum.step; }));
        if (legs_.empty() || from.step > at)
            legs_.push_back({.from = from, .last = mark});
        else
            legs_.back().last = mark;
        at = mark;
    }
}

std::int64_t SeriesWalk::work(std::int64_t upTo) const
{
    std::int64_t divisions = 0;
    for (const Leg& leg : legs_)
        divisions += stepsWork(leg.from.step + 1, std::min(leg.last, upTo));
    return divisions;
}

std::optional<std::vector<std::int64_t>>
SeriesWalk::sums(LeibnizProgress& progress, std::int64_t checkpointsBefore, unsigned threads) const
{
    // Every leg's pieces in one line, so that the workers sum ahead across the legs.
    std::vector<StepsPiece> pieces;
    std::vector<std::size_t> legEnds;
    for (const Leg& leg : legs_) {
        // The marks within the leg, the only ones its pieces end at.
        const auto first = std::lower_bound(marks_.begin(), marks_.end(), leg.from.step + 1);
        const auto last = std::upper_bound(first, marks_.end(), leg.last);
        const std::vector<StepsPiece> own = planPieces(leg.from.step + 1, leg.last, std::span(first, last));
        pieces.insert(pieces.end(), own.begin(), own.end());
        legEnds.push_back(pieces.size());
    }
    PiecesAhead ahead(pieces, work() >= kWorkWorthThreads ? threads : 0);
    Passing passing(marks_, progress, checkpointsBefore);
    std::size_t index = 0;
    for (std::size_t leg = 0; leg < legs_.size(); ++leg) {
        std::int64_t units = legs_[leg].from.units;
        passing.at(legs_[leg].from.step, units);
        for (; index < legEnds[leg]; ++index) {
            const StepsPiece& piece = pieces[index];
            const std::int64_t before = units;
            units = piece.tied ? afterTie(units, piece.first) : units + ahead.take(index);
            passing.at(piece.last, units);
            if (progress.stopRequested())
                return std::nullopt;
            passing.passed(piece, before, units);
        }
    }
    return passing.takeSums();
}

}  // namespace tandrel
