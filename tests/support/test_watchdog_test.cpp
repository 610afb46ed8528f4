// SPDX-License-Identifier: MIT
#include <chrono>
#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <thread>

#include "tests/support/started_program.h"
#include "tests/support/temp_dir.h"

namespace tandrel::testing {
namespace {

// Whether the process is gone, or ended and only waiting for the system to take its
// status.
bool hasEnded(pid_t id)
{
    // The system drops a process's directory under /proc once its status has been taken, so a file
    // that cannot be read counts as ended.
    std::ifstream stat("/proc/" + std::to_string(id) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return true;
    // The program's name stands in parentheses and may itself hold blanks or parentheses, so the
    // last one is looked for: in "812 (a) b) Z 1" the state follows the second ")".
    const std::size_t nameEnd = line.rfind(')');
    return nameEnd != std::string::npos && line.compare(nameEnd, 4, ") Z ") == 0;
}

TEST(TestWatchdog, EndsAHangingTestProgramAndEveryProgramItStarted)
{
    const TempDir folder;
    const std::filesystem::path child = folder.path() / "child";
    const std::filesystem::path errors = folder.path() / "errors";
    // The limit of one second replaces the usual two minutes, so the test itself ends soon.
    StartedProgram hanging(TANDREL_HANGING_TEST, {},
                           {{"TANDREL_TEST_TIME_LIMIT", "1"}, {"TANDREL_HANGING_CHILD", child.string()}},
                           errors);
    ASSERT_TRUE(hanging.started());
    const int status = hanging.wait();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    EXPECT_NE(fileBytes(errors).find("watchdog: Hanging.ForEver did not finish in 1 s: ended it, and the 2 "
                                     "programs it had started\n"),
              std::string::npos)
        << fileBytes(errors);
    // The shell's own program, whose parent went before it.
    const pid_t grandchild = std::stoi("0" + fileBytes(child));
    // The "0" put in front turns an empty file into 0, which fails here instead of making stoi
    // throw.
    ASSERT_GT(grandchild, 0);
    // The grandchild is not this program's child and cannot be waited for, so it is polled for
    // about five seconds (500 times 10 ms).
    for (int tries = 0; tries < 500 && !hasEnded(grandchild); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(hasEnded(grandchild));
}

}  // namespace
}  // namespace tandrel::testing
