// SPDX-License-Identifier: MIT
#include "blocks_ahead.h"

#include <algorithm>
#include <system_error>

namespace tandrel {
namespace {

// Room for a block in work and a few finished ones per thread: the threads never wait
// on a caller that keeps up, and a caller that does not keeps the memory small.
constexpr std::int64_t kSlotsPerThread = 4;

}  // namespace

StepRange chunkSteps(std::int64_t chunk, std::int64_t lastStep)
{
    return {.first = std::max<std::int64_t>(2, chunk * kStepsPerChunk + 1),
            .last = std::min(lastStep, (chunk + 1) * kStepsPerChunk)};
}

BlocksAhead::BlocksAhead(std::int64_t lastStep, std::int64_t chunkCount, unsigned threads)
    : lastStep_(lastStep), chunkCount_(chunkCount),
      blockCount_((chunkCount + kChunksPerBlock - 1) / kChunksPerBlock)
{
    const auto workerCount = static_cast<std::int64_t>(std::min<std::int64_t>(threads, blockCount_));
    slots_.resize(static_cast<std::size_t>(std::max<std::int64_t>(1, workerCount * kSlotsPerThread)));
    for (Slot& slot : slots_)
        slot.units.chunks.reserve(kChunksPerBlock);
    try {
        for (std::int64_t worker = 0; worker < workerCount; ++worker)
            workers_.emplace_back(&BlocksAhead::work, this);
    } catch (const std::system_error&) {
        // Fewer threads than asked for, or none: the run is slower, not wrong.
    }
}

BlocksAhead::~BlocksAhead()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    slotFreed_.notify_all();
    for (std::thread& worker : workers_)
        worker.join();
}

const UnitsBlock& BlocksAhead::next()
{
    const std::int64_t block = nextToTake_++;
    Slot& slot = slots_[static_cast<std::size_t>(block) % slots_.size()];
    if (workers_.empty()) {
        fill(slot.units, block);
        return slot.units;
    }
    std::unique_lock lock(mutex_);
    firstHeld_ = block;
    slotFreed_.notify_one();
    blockDone_.wait(lock, [&] { return slot.block == block; });
    return slot.units;
}

void BlocksAhead::work()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        const auto slotCount = static_cast<std::int64_t>(slots_.size());
        slotFreed_.wait(lock, [&] {
            return stopping_ || nextToFill_ >= blockCount_ || nextToFill_ < firstHeld_ + slotCount;
        });
        if (stopping_ || nextToFill_ >= blockCount_)
            return;
        const std::int64_t block = nextToFill_++;
        Slot& slot = slots_[static_cast<std::size_t>(block % slotCount)];
        // The slot's earlier block is one the caller has given back.
        lock.unlock();
        fill(slot.units, block);
        lock.lock();
        slot.block = block;
        blockDone_.notify_one();
    }
}

void BlocksAhead::fill(UnitsBlock& units, std::int64_t block) const
{
    units.chunks.clear();
    units.ties.clear();
    const std::int64_t end = std::min(chunkCount_, (block + 1) * kChunksPerBlock);
    for (std::int64_t chunk = block * kChunksPerBlock; chunk < end; ++chunk) {
        const StepRange steps = chunkSteps(chunk, lastStep_);
        units.chunks.push_back(chunkUnits(steps.first, steps.last, units.ties));
    }
}

}  // namespace tandrel
