// SPDX-License-Identifier: MIT
#include "pieces.h"

#include <algorithm>
#include <cassert>
#include <system_error>

#include "engine/leibniz/ties.h"
#include "engine/leibniz/units.h"

namespace tandrel {
namespace {

// Divisions per piece: some tens of microseconds, short enough that the threads share
// the last pieces out evenly and that a stop comes at once, long enough that taking a
// piece costs nothing beside it.
constexpr std::int64_t kPieceWork = std::int64_t{1} << 17;

// Where pieces of steps `first` to `last` end besides the ties: after each of `ends`,
// every kPieceWork steps below the crossover, and above it after every kPieceWork values
// of the rounded term, whose run of value m ends on step termUnits(m).
std::vector<std::int64_t> pieceEnds(std::int64_t first, std::int64_t last, std::span<const std::int64_t> ends)
{
    std::vector<std::int64_t> cuts;
    for (const std::int64_t end : ends)
        if (end >= first && end < last)
            cuts.push_back(end);
    const std::int64_t stepsEnd = std::min(last, kRunsCrossover);
    for (std::int64_t k = first - 1 + kPieceWork; k < stepsEnd; k += kPieceWork)
        cuts.push_back(k);
    if (last > kRunsCrossover) {
        if (first <= kRunsCrossover)
            cuts.push_back(kRunsCrossover);
        const std::int64_t lowest = termUnits(last);
        for (std::int64_t m = termUnits(std::max(first, kRunsCrossover + 1)) - kPieceWork; m > lowest;
             m -= kPieceWork)
            cuts.push_back(termUnits(m));
    }
    cuts.push_back(last);
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    return cuts;
}

}  // namespace

std::vector<StepsPiece> planPieces(std::int64_t first, std::int64_t last, std::span<const std::int64_t> ends)
{
    assert(first >= 2 && last <= kLastStepInUnits && std::is_sorted(ends.begin(), ends.end()));
    std::vector<StepsPiece> pieces;
    if (first > last)
        return pieces;
    const auto* tie = std::lower_bound(kTiedSteps.begin(), kTiedSteps.end(), first);
    std::int64_t done = first - 1;
    for (const std::int64_t end : pieceEnds(first, last, ends)) {
        while (done < end) {
            while (tie != kTiedSteps.end() && *tie <= done)
                ++tie;
            if (tie != kTiedSteps.end() && *tie == done + 1) {
                pieces.push_back({.first = *tie, .last = *tie, .tied = true});
                done = *tie;
                continue;
            }
            const std::int64_t pieceLast = tie != kTiedSteps.end() ? std::min(end, *tie - 1) : end;
            pieces.push_back({.first = done + 1, .last = pieceLast, .tied = false});
            done = pieceLast;
        }
    }
    return pieces;
}

PiecesAhead::PiecesAhead(std::span<const StepsPiece> pieces, unsigned threads)
    : pieces_(pieces), units_(pieces.size()), summed_(std::make_unique<std::atomic<bool>[]>(pieces.size()))
{
    const auto workerCount = std::min<std::size_t>(threads, pieces.size());
    try {
        for (std::size_t worker = 0; worker < workerCount; ++worker)
            workers_.emplace_back([this] {
                while (sumNext()) {}
            });
    } catch (const std::system_error&) {
        // Fewer threads than asked for, or none: the run is slower, not wrong.
    }
}

PiecesAhead::~PiecesAhead()
{
    stopping_.store(true, std::memory_order_relaxed);
    for (std::thread& worker : workers_)
        worker.join();
}

std::int64_t PiecesAhead::take(std::size_t index)
{
    while (!summed_[index].load(std::memory_order_acquire))
        if (!sumNext())
            summed_[index].wait(false, std::memory_order_acquire);
    return units_[index];
}

bool PiecesAhead::sumNext()
{
    if (stopping_.load(std::memory_order_relaxed))
        return false;
    const std::size_t index = next_.fetch_add(1, std::memory_order_relaxed);
    if (index >= pieces_.size())
        return false;
    const StepsPiece& piece = pieces_[index];
    units_[index] = piece.tied ? 0 : stepsUnits(piece.first, piece.last);
    summed_[index].store(true, std::memory_order_release);
    summed_[index].notify_all();
    return true;
}

}  // namespace tandrel
