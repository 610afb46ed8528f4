// SPDX-License-Identifier: MIT
#include "leibniz_run_thread.h"

#include <QMetaObject>

namespace tandrel {

LeibnizRunThread::LeibnizRunThread(LeibnizEngine& engine, QObject& receiver, LeibnizObserver& observer,
                                   std::function<void(const LeibnizOutcome&)> ended)
    : engine_(engine), receiver_(receiver), observer_(observer), ended_(std::move(ended))
{
}

LeibnizRunThread::~LeibnizRunThread()
{
    stop();
}

void LeibnizRunThread::start(const std::optional<LeibnizCount>& count, OutputFiles& files)
{
    thread_ = std::thread([this, count, &files] {
        const LeibnizOutcome outcome = engine_.run(count, *this, files);
        post([this, outcome] {
            // The thread has nothing left to do but end.
            if (thread_.joinable())
                thread_.join();
            ended_(outcome);
        });
    });
}

void LeibnizRunThread::stop()
{
    stopping_.store(true, std::memory_order_relaxed);
    if (thread_.joinable())
        thread_.join();
}

void LeibnizRunThread::runStarting(double count)
{
    post([this, count] { observer_.runStarting(count); });
}

void LeibnizRunThread::calculating()
{
    post([this] { observer_.calculating(); });
}

bool LeibnizRunThread::checkpointWanted()
{
    return checkpointWanted_.exchange(false, std::memory_order_relaxed);
}

void LeibnizRunThread::checkpointReached(const StepNumber& k, double approximation, bool last)
{
    post([this, k, approximation, last] { observer_.checkpointReached(k, approximation, last); });
}

void LeibnizRunThread::finished()
{
    post([this] { observer_.finished(); });
}

bool LeibnizRunThread::stopRequested()
{
    return stopping_.load(std::memory_order_relaxed);
}

void LeibnizRunThread::post(std::function<void()> call)
{
    QMetaObject::invokeMethod(&receiver_, std::move(call), Qt::QueuedConnection);
}

}  // namespace tandrel
