// SPDX-License-Identifier: MIT
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <gtest/gtest.h>

#include "tests/support/fakes.h"
#include "windows/edition.h"
#include "windows/program.h"

namespace tandrel::testing {

// A program on fake services, as the full edition unless a test says otherwise.
class ProgramTest : public ::testing::Test {
protected:
    explicit ProgramTest(Edition edition = Edition::full()) : program(edition, fake.services) {}

    // Lets closed windows go, as the event loop would between two user actions.
    static void settle()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    FakeServices fake;
    Program program;
};

}  // namespace tandrel::testing
