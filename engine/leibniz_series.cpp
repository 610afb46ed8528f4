// SPDX-License-Identifier: MIT
#include "leibniz_series.h"

#include <algorithm>
#include <optional>
#include <span>

#include "engine/blocks_ahead.h"
#include "engine/leibniz_units.h"
#include "engine/thousand_step.h"
#include "platform/runtime/thread_count.h"

namespace tandrel {
namespace {

std::int64_t chunkCountOf(std::int64_t lastStep)
{
    return lastStep < 2 ? 0 : (lastStep + kStepsPerChunk - 1) / kStepsPerChunk;
}

// The sum after the chunks from `firstChunk` up to `endChunk` of a run of `lastStep`
// steps, by their units in `units` from where those give the in-order sum exactly (the
// second chunk, in practice), else one term after the other.
double addChunks(double sum, std::int64_t firstChunk, std::int64_t endChunk, std::int64_t lastStep,
                 const UnitsBlock* units, LeibnizProgress& progress)
{
    bool unitsHold = false;
    std::size_t tie = 0;
    for (std::int64_t chunk = firstChunk; chunk < endChunk; ++chunk) {
        const StepRange steps = chunkSteps(chunk, lastStep);
        const auto index = static_cast<std::size_t>(chunk - firstChunk);
        const bool hasUnits = units && index < units->chunks.size();
        // Once they hold, they hold for every later step; asked again at each block all
        // the same, as it costs next to nothing.
        unitsHold = hasUnits && (unitsHold || unitsHoldFrom(sum, steps.first));
        const std::size_t firstTie = tie;
        while (hasUnits && tie < units->ties.size() && units->ties[tie].step <= steps.last)
            ++tie;
        sum = unitsHold ? addChunkUnits(sum, units->chunks[index],
                                        std::span(units->ties).subspan(firstTie, tie - firstTie))
                        : addLeibnizTermsPlain(sum, steps.first, steps.last);
        if (passesThousandStep(steps.last))
            progress.checkpointReached(steps.last, sum);
    }
    return sum;
}

}  // namespace

std::optional<double> sumLeibnizSeries(std::int64_t last, LeibnizProgress& progress, unsigned threads)
{
    const std::int64_t chunkCount = chunkCountOf(last);
    // Past kLastStepInUnits the denominators are no longer exact, nor whole numbers of
    // units: those steps go one at a time, as the plain loop takes them.
    const std::int64_t unitChunkCount = std::min(chunkCount, kLastStepInUnits / kStepsPerChunk);
    BlocksAhead ahead(last, unitChunkCount, threads);
    double sum = 1.0;  // the first term, taken unchanged
    for (std::int64_t blockStart = 0; blockStart < chunkCount; blockStart += kChunksPerBlock) {
        if (progress.stopRequested())
            return std::nullopt;
        const UnitsBlock* units = blockStart < unitChunkCount ? &ahead.next() : nullptr;
        const std::int64_t blockEnd = std::min(chunkCount, blockStart + kChunksPerBlock);
        sum = addChunks(sum, blockStart, blockEnd, last, units, progress);
    }
    return sum;
}

unsigned leibnizThreadCount()
{
    if (const std::optional<unsigned> asked = askedThreadCount())
        return *asked;
    // The calling thread has work of its own in a run: it settles the ties and takes
    // every checkpoint to the window. One worker fewer than there are processors keeps
    // it from waiting for a processor.
    const unsigned processors = usableProcessorCount();
    return processors > 1 ? processors - 1 : 1;
}

double addLeibnizTermsPlain(double sum, std::int64_t first, std::int64_t last)
{
    for (std::int64_t k = first; k <= last; ++k) {
        const double term = 1.0 / static_cast<double>(2 * k - 1);
        sum = k % 2 == 0 ? sum - term : sum + term;
    }
    return sum;
}

}  // namespace tandrel
