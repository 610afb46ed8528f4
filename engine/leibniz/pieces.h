// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <thread>
#include <vector>

namespace tandrel {

// A stretch of a run's steps up to 2^52: steps without a tie, which any thread can sum
// in units without the sum before them, or one tied step, which only the sum before it
// settles.
struct StepsPiece {
    std::int64_t first;
    std::int64_t last;
    bool tied;
};

// Steps `first` to `last` (2 <= first, last <= 2^52) in order, in pieces of about the
// same work: cut around every tie, at the crossover, and after each of `ends` (ascending)
// in range.
std::vector<StepsPiece> planPieces(std::int64_t first, std::int64_t last, std::span<const std::int64_t> ends);

// Sums the pieces' units on worker threads, in the order of the pieces, while the
// caller takes them in that order. A caller waiting for a piece sums the next one not
// yet begun meanwhile, so it never waits for work it could do; with no threads it sums
// each piece as it takes it.
class PiecesAhead {
public:
    PiecesAhead(std::span<const StepsPiece> pieces, unsigned threads);
    ~PiecesAhead();
    PiecesAhead(const PiecesAhead&) = delete;
    PiecesAhead& operator=(const PiecesAhead&) = delete;

    // What piece `index` adds to the sum in units (nothing for a tied step: that is the
    // caller's); taken in order, each once.
    std::int64_t take(std::size_t index);

private:
    bool sumNext();

    std::span<const StepsPiece> pieces_;
    std::vector<std::int64_t> units_;
    std::unique_ptr<std::atomic<bool>[]> summed_;
    std::atomic<std::size_t> next_ = 0;
    std::atomic<bool> stopping_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace tandrel
