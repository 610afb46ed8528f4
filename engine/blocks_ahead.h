// SPDX-License-Identifier: MIT
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/leibniz_units.h"

namespace tandrel {

// A run's steps in chunks from one checkpoint to the next, and the chunks in blocks: a
// block is what a worker thread takes at a time and what the run waits for, and between
// two blocks the run looks whether it is to stop.
inline constexpr std::int64_t kStepsPerChunk = 1000;
inline constexpr std::int64_t kChunksPerBlock = 1000;

struct StepRange {
    std::int64_t first;
    std::int64_t last;
};

// Chunk `chunk` of a run of `lastStep` steps: the steps after checkpoint `chunk` up to
// the next one or the last step; the first chunk starts at step 2, since step 1 only
// sets the sum to its term.
StepRange chunkSteps(std::int64_t chunk, std::int64_t lastStep);

// The units and ties of consecutive chunks from the first of a block.
struct UnitsBlock {
    std::vector<std::int64_t> chunks;
    std::vector<TiedStep> ties;
};

// Works out the units of the first `chunkCount` chunks of a run of `lastStep` steps on
// worker threads, block after block, at most a few blocks a thread ahead of the caller,
// who takes them in order. With no thread to be had, the caller works each block out
// when it takes it.
class BlocksAhead {
public:
    BlocksAhead(std::int64_t lastStep, std::int64_t chunkCount, unsigned threads);
    ~BlocksAhead();
    BlocksAhead(const BlocksAhead&) = delete;
    BlocksAhead& operator=(const BlocksAhead&) = delete;

    // The next block, once it is worked out; it stays valid until the next call, which
    // gives its place to a block further ahead.
    const UnitsBlock& next();

private:
    // A cache line each: a thread filling its slot must not take the line of a
    // neighbouring slot away from the thread that fills or reads it.
    struct alignas(64) Slot {
        std::int64_t block = -1;  // the block the units are of, once they are complete
        UnitsBlock units;
    };

    void work();
    void fill(UnitsBlock& units, std::int64_t block) const;

    const std::int64_t lastStep_;
    const std::int64_t chunkCount_;
    const std::int64_t blockCount_;
    std::vector<Slot> slots_;
    std::mutex mutex_;
    std::condition_variable slotFreed_;
    std::condition_variable blockDone_;
    std::int64_t nextToFill_ = 0;
    std::int64_t nextToTake_ = 0;
    std::int64_t firstHeld_ = 0;  // the caller still reads this block and the ones after
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace tandrel
