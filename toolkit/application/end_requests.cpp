// SPDX-License-Identifier: MIT
#include "end_requests.h"

#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace tandrel {

namespace {

constexpr std::array kEndSignals = {SIGTERM, SIGHUP, SIGINT};

// The handler may only do what is safe in a signal handler: one write into a pipe that
// the event loop watches.
int pipeEnds[2] = {-1, -1};
struct sigaction earlierHandling[kEndSignals.size()];
bool handled[kEndSignals.size()] = {};
volatile std::sig_atomic_t signalArrived = 0;

void noteSignal(int)
{
    signalArrived = 1;
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], &byte, 1);
    errno = savedErrno;
}

}  // namespace

EndRequests::EndRequests(QObject* parent) : QObject(parent)
{
    // What arrived concerns the requests of its time, not these.
    signalArrived = 0;
    if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    notifier_ = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &EndRequests::onSignalArrived);
    struct sigaction handling {};
    handling.sa_handler = noteSignal;
    sigemptyset(&handling.sa_mask);
    handling.sa_flags = SA_RESTART;
    // A signal the program was started with ignored (nohup, a shell's background job)
    // stays ignored: whoever started it asked for that.
    for (std::size_t i = 0; i < kEndSignals.size(); ++i)
        handled[i] = ::sigaction(kEndSignals[i], nullptr, &earlierHandling[i]) == 0
                     && earlierHandling[i].sa_handler != SIG_IGN
                     && ::sigaction(kEndSignals[i], &handling, nullptr) == 0;
}

EndRequests::~EndRequests()
{
    if (!notifier_)
        return;
    for (std::size_t i = 0; i < kEndSignals.size(); ++i)
        if (handled[i])
            ::sigaction(kEndSignals[i], &earlierHandling[i], nullptr);
    delete notifier_;
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    pipeEnds[0] = pipeEnds[1] = -1;
}

bool EndRequests::arrived()
{
    return signalArrived != 0;
}

void EndRequests::onSignalArrived()
{
    char bytes[16];
    while (::read(pipeEnds[0], bytes, sizeof bytes) > 0) {}
    emit requested();
}

}  // namespace tandrel
