// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/leibniz/run.h"

namespace tandrel::testing {

// The Leibniz engine held back, for the tests that need a run in progress: any count ends
// in microseconds. With a hold set, the run waits at its questions whether to stop until
// it has lasted that long, so that it lasts as long as a test needs and still stops within
// a millisecond of being asked. A sum from an anchor asks few questions, and one past 2^52
// asks only once its last checkpoint is shown and its lines are written, before the file
// is put in place: there it waits. Every value it shows and writes is the engine's own.
class PacedLeibnizEngine final : public LeibnizEngine {
public:
    std::atomic<std::chrono::milliseconds> hold{std::chrono::milliseconds(0)};

    LeibnizOutcome run(const std::optional<LeibnizCount>& count, LeibnizObserver& observer,
                       OutputFiles& files) override
    {
        PausingObserver paused(observer, std::chrono::steady_clock::now() + hold.load());
        return runLeibniz(count, paused, files);
    }

private:
    class PausingObserver final : public LeibnizObserver {
    public:
        PausingObserver(LeibnizObserver& observer, std::chrono::steady_clock::time_point until)
            : observer_(observer), until_(until)
        {
        }
        void runStarting(double count) override { observer_.runStarting(count); }
        void calculating() override { observer_.calculating(); }
        bool checkpointWanted() override { return observer_.checkpointWanted(); }
        void checkpointReached(const StepNumber& k, double approximation, bool last) override
        {
            observer_.checkpointReached(k, approximation, last);
        }
        void finished() override { observer_.finished(); }
        bool stopRequested() override
        {
            while (!observer_.stopRequested()) {
                if (std::chrono::steady_clock::now() >= until_)
                    return false;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            return true;
        }

    private:
        LeibnizObserver& observer_;
        const std::chrono::steady_clock::time_point until_;
    };
};

}  // namespace tandrel::testing
