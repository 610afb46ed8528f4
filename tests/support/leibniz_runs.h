// SPDX-License-Identifier: MIT
#pragma once

#include <QTest>

#include "windows/leibniz/leibniz_window.h"

namespace tandrel::testing {

// Waits, the event loop running meanwhile, until the Leibniz window's run has ended and
// its outcome has come back; false if that took over a minute.
inline bool waitForTheRun(LeibnizWindow& window)
{
    return QTest::qWaitFor([&window] { return !window.isRunning(); }, 60'000);
}

// The countdown ticked to its fifth tick, which starts the run, and the run to its end.
inline bool runToItsEnd(LeibnizWindow& window)
{
    for (int tick = 0; tick < 5; ++tick)
        window.onCountdownTick();
    return waitForTheRun(window);
}

}  // namespace tandrel::testing
