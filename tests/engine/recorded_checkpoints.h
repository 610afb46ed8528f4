// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

#include "engine/leibniz/step_number.h"

namespace tandrel::testing {

// What a Leibniz sum hands on at a checkpoint: the sum itself for the series, 4 x the sum
// for a run.
struct Checkpoint {
    // The step, or the largest 64-bit number for a step past 64 bits; and its digits.
    std::int64_t k;
    double value;
    bool last;
    std::string digits;
};

// Wants every checkpoint it is offered and records it, counts the questions whether to
// stop, and says yes at the `stopAt`-th (never for 0): the same for the series
// (LeibnizProgress) and for a run (LeibnizObserver), which ask the same.
template <typename Listener>
class RecordedCheckpoints : public Listener {
public:
    std::vector<Checkpoint> checkpoints;
    std::function<void()> onCheckpoint = [] {};
    int stopAt = 0;
    int questions = 0;
    // How many checkpoints had come at the question that stopped the sum.
    std::size_t checkpointsAtStop = 0;

    bool checkpointWanted() override { return true; }
    void checkpointReached(const StepNumber& k, double value, bool last) override
    {
        checkpoints.push_back({k.atMost(std::numeric_limits<std::int64_t>::max()), value, last, k.text()});
        onCheckpoint();
    }
    bool stopRequested() override
    {
        ++questions;
        if (stopAt == 0 || questions < stopAt)
            return false;
        checkpointsAtStop = checkpoints.size();
        return true;
    }

    // What a stop at the question asked for leaves: no more questions, no checkpoint
    // after it, and none taken for the last.
    void expectStoppedAtItsQuestion() const
    {
        EXPECT_EQ(questions, stopAt);
        EXPECT_EQ(checkpoints.size(), checkpointsAtStop) << "nothing after the question";
        for (const Checkpoint& checkpoint : checkpoints)
            EXPECT_FALSE(checkpoint.last) << checkpoint.k;
    }
};

}  // namespace tandrel::testing
