// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/leibniz/run.h"

namespace tandrel::testing {

// The Leibniz engine held back, for the tests that need a run in progress: any count ends
// in milliseconds. With a pause set, the run waits that long at each of its questions
// whether to stop, some thousand of them over a run past 2^26 steps, so that it lasts as
// long as a test needs and still stops within a millisecond of being asked. Every value
// it shows and writes is the engine's own.
class PacedLeibnizEngine final : public LeibnizEngine {
public:
    std::atomic<std::chrono::milliseconds> pause{std::chrono::milliseconds(0)};

    LeibnizOutcome run(const std::optional<LeibnizCount>& count, LeibnizObserver& observer,
                       OutputFiles& files, unsigned threads) override
    {
        PausingObserver paused(observer, pause.load());
        return runLeibniz(count, paused, files, threads);
    }

private:
    class PausingObserver final : public LeibnizObserver {
    public:
        PausingObserver(LeibnizObserver& observer, std::chrono::milliseconds pause)
            : observer_(observer), pause_(pause)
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
            const auto until = std::chrono::steady_clock::now() + pause_;
            while (!observer_.stopRequested()) {
                if (std::chrono::steady_clock::now() >= until)
                    return false;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            return true;
        }

    private:
        LeibnizObserver& observer_;
        const std::chrono::milliseconds pause_;
    };
};

}  // namespace tandrel::testing
