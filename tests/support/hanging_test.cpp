// SPDX-License-Identifier: MIT
// A test program whose one test starts programs and then never ends: what the watchdog's
// own test has it end. The shell it starts starts another program in turn, and writes
// that one's process id to TANDREL_HANGING_CHILD.
#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <thread>

#include "tests/support/started_program.h"

TEST(Hanging, ForEver)
{
    const std::string script = "sleep 600 & echo $! >\"$TANDREL_HANGING_CHILD\"; wait";
    tandrel::testing::StartedProgram shell("/bin/sh", {"-c", script});
    while (true)
        std::this_thread::sleep_for(std::chrono::seconds(1));
}
