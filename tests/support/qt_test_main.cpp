// SPDX-License-Identifier: MIT
// Runs the window tests on the offscreen platform, with a watchdog that fails a test
// which hangs (on a dialog nobody answers, say) instead of blocking the suite.
#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

#include "tests/support/test_watchdog.h"
#include "toolkit/application/application.h"

namespace {

// A test that ended a program has quit the application (Program::end), and from then on
// every event loop, a dialog's or a test's wait, returns at once until the application's
// own loop has run again. After such a test the application's loop runs once, for
// nothing, so that the next test finds the application as the first one did.
class ApplicationLoopRestorer final : public ::testing::EmptyTestEventListener {
public:
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        QEventLoop probe;
        QTimer::singleShot(0, &probe, [&probe] { probe.exit(1); });
        if (probe.exec() == 1)
            return;
        QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }
};

}  // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    tandrel::prepareApplication(QStringLiteral("Tandrel"), QStringLiteral("test"));
    tandrel::testing::watchEveryTest();
    ::testing::UnitTest::GetInstance()->listeners().Append(new ApplicationLoopRestorer);
    return RUN_ALL_TESTS();
}
