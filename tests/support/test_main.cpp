// SPDX-License-Identifier: MIT
// Runs the tests that need no application object, with the watchdog.
#include <gtest/gtest.h>

#include "tests/support/test_watchdog.h"

int main(int argc, char* argv[])
{
    ::testing::InitGoogleTest(&argc, argv);
    tandrel::testing::watchEveryTest();
    return RUN_ALL_TESTS();
}
