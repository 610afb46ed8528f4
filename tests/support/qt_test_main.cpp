// SPDX-License-Identifier: MIT
// Runs the window tests on the offscreen platform, with a watchdog that fails a test
// which hangs (on a dialog nobody answers, say) instead of blocking the suite.
#include <QApplication>
#include <gtest/gtest.h>

#include "tests/support/application_loop.h"
#include "tests/support/test_watchdog.h"
#include "toolkit/application/application.h"

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    tandrel::prepareApplication(QStringLiteral("Tandrel"), QStringLiteral("test"));
    tandrel::testing::watchEveryTest();
    tandrel::testing::restoreTheApplicationLoopAfterEachTest();
    return RUN_ALL_TESTS();
}
