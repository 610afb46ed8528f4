// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

namespace tandrel {

// Held while the application object connects to the display. Where there is no display
// to connect to, the toolkit would abort the program after several lines of its own;
// instead the program says so in one line on standard error and ends with status 1.
// What the toolkit reports on a start that works is passed on when the guard goes.
class DisplayGuard {
public:
    explicit DisplayGuard(const char* programName);
    ~DisplayGuard();
    DisplayGuard(const DisplayGuard&) = delete;
    DisplayGuard& operator=(const DisplayGuard&) = delete;
};

}  // namespace tandrel
