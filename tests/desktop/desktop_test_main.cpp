// SPDX-License-Identifier: MIT
// Runs the tests of what a window manager does with the windows, on the X server with
// IceWM that scripts/test starts for them (on_desktop in scripts/lib.sh) and names in
// TANDREL_DESKTOP_TESTS. Anywhere else no application is made and every test skips
// itself, so that no ordinary test run needs a display or puts windows on the user's
// desktop.
#include <QApplication>
#include <gtest/gtest.h>
#include <optional>

#include "platform/toolkit/application.h"
#include "tests/support/test_watchdog.h"

int main(int argc, char* argv[])
{
    ::testing::InitGoogleTest(&argc, argv);
    std::optional<QApplication> application;
    if (!qEnvironmentVariableIsEmpty("TANDREL_DESKTOP_TESTS")) {
        qputenv("QT_QPA_PLATFORM", "xcb");
        application.emplace(argc, argv);
        tandrel::prepareApplication(QStringLiteral("test"));
    }
    tandrel::testing::watchEveryTest();
    return RUN_ALL_TESTS();
}
