// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "runtime/language.h"

namespace tandrel {

// Held while the application object connects to the display. Where no window can be
// opened, the toolkit would abort the program after several lines of its own; instead
// the program says so in one line on standard error and ends with status 1. The line
// passes on the toolkit's reason where the user named a display or a window system
// (`displayNamed`: DISPLAY, WAYLAND_DISPLAY, QT_QPA_PLATFORM, -display, -platform), and
// says that there is none to connect to where no one did. A display that takes the
// connection and never answers gets the same line after `answerSeconds`, rather than a
// program that waits for ever. The line is in `language`, but for the toolkit's reason.
// What the toolkit reports on a start that works is passed on when the guard goes.
class DisplayGuard {
public:
    // Ample for an X server at the far end of a slow network, whose start takes some dozens
    // of round trips.
    static constexpr int kAnswerSeconds = 10;

    DisplayGuard(const char* programName, bool displayNamed, Language language, int answerSeconds);
    ~DisplayGuard();
    DisplayGuard(const DisplayGuard&) = delete;
    DisplayGuard& operator=(const DisplayGuard&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable connected_;
    bool done_ = false;
    std::thread watch_;
};

}  // namespace tandrel
