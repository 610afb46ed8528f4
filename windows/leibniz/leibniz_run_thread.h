// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <atomic>
#include <functional>
#include <optional>
#include <thread>

#include "engine/leibniz/run.h"

namespace tandrel {

class OutputFiles;

// A Leibniz run on a thread of its own, so that the thread that starts it goes on with
// its event loop. The run's notifications reach `observer` there, in the order the run
// makes them, through that loop (queued on `receiver`, an object of that thread); a
// checkpoint only when one was asked for since the last, and the last one always. Then
// `ended` gets the outcome, on the same thread.
class LeibnizRunThread final : private LeibnizObserver {
public:
    LeibnizRunThread(LeibnizEngine& engine, QObject& receiver, LeibnizObserver& observer,
                     std::function<void(const LeibnizOutcome&)> ended);
    // Stops the run and waits for its thread.
    ~LeibnizRunThread() override;
    LeibnizRunThread(const LeibnizRunThread&) = delete;
    LeibnizRunThread& operator=(const LeibnizRunThread&) = delete;

    // Once: the engine's run for `count`, writing to `files`, which nothing else writes to
    // until the run has ended or stopped.
    void start(const std::optional<LeibnizCount>& count, OutputFiles& files);
    // The next checkpoint the run passes goes to the observer.
    void wantCheckpoint() { checkpointWanted_.store(true, std::memory_order_relaxed); }
    // Stops the run, within microseconds, and waits for its thread; the notifications it
    // sent on the way are still to come, and the outcome tells of the stop.
    void stop();

private:
    // On the run's thread.
    void runStarting(double count) override;
    void calculating() override;
    bool checkpointWanted() override;
    void checkpointReached(const StepNumber& k, double approximation, bool last) override;
    void finished() override;
    bool stopRequested() override;
    void post(std::function<void()> call);

    LeibnizEngine& engine_;
    QObject& receiver_;
    LeibnizObserver& observer_;
    std::function<void(const LeibnizOutcome&)> ended_;
    std::atomic<bool> checkpointWanted_ = false;
    std::atomic<bool> stopping_ = false;
    std::thread thread_;
};

}  // namespace tandrel
