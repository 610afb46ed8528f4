// SPDX-License-Identifier: MIT
// Runs the tests of what a window manager and a screen reader make of the windows, on
// the X server with IceWM and the session bus that scripts/test starts for them
// (on_desktop in scripts/lib.sh) and names in
// TANDREL_DESKTOP_TESTS. Anywhere else no application is made and every test skips
// itself, so that no ordinary test run needs a display or puts windows on the user's
// desktop.
#include <QApplication>
#include <gtest/gtest.h>
#include <optional>

#include "tests/support/application_loop.h"
#include "tests/support/test_watchdog.h"
#include "toolkit/application/application.h"

int main(int argc, char* argv[])
{
    ::testing::InitGoogleTest(&argc, argv);
    std::optional<QApplication> application;
    if (!qEnvironmentVariableIsEmpty("TANDREL_DESKTOP_TESTS")) {
        qputenv("QT_QPA_PLATFORM", "xcb");
        // The toolkit's side of AT-SPI, as when a screen reader runs: the session's
        // accessibility bus is there, but no screen reader has asked for it.
        qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
        application.emplace(argc, argv);
        tandrel::prepareApplication(QStringLiteral("Tandrel"), QStringLiteral("test"));
        tandrel::testing::restoreTheApplicationLoopAfterEachTest();
    }
    tandrel::testing::watchEveryTest();
    return RUN_ALL_TESTS();
}
