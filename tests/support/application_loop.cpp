// SPDX-License-Identifier: MIT
#include "application_loop.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

namespace tandrel::testing {
namespace {

// Once a test ends, a probe loop shows whether event loops still run: its timer makes it return 1.
// Any other result leads to one short run of the application's own loop.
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

// The listener list takes ownership of the restorer.
void restoreTheApplicationLoopAfterEachTest()
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new ApplicationLoopRestorer);
}

}  // namespace tandrel::testing
