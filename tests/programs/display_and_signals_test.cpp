// SPDX-License-Identifier: MIT
// The two programs as a session runs them: without a display, and asked to end by the
// system while their window is up.
#include <csignal>
#include <gtest/gtest.h>

#include "tests/programs/program_process.h"

namespace tandrel::testing {
namespace {

class DisplayAndSignalsTest : public ::testing::TestWithParam<const char*> {};

TEST_P(DisplayAndSignalsTest, WithoutADisplaySayItInOneLineAndEndWithStatusOne)
{
    ProgramProcess program(GetParam());
    ASSERT_TRUE(program.run({}));
    EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit) << "no abort";
    EXPECT_EQ(program.process().exitCode(), 1);
    const std::string said = program.errors();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_EQ(said.rfind(std::string(GetParam()) + ": ", 0), 0u) << said;
    EXPECT_NE(said.find("pantalla"), std::string::npos) << said;
}

TEST_P(DisplayAndSignalsTest, EndCleanlyWhenTheSystemAsksThemTo)
{
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(strsignal(signal));
        ProgramProcess program(GetParam());
        program.set("QT_QPA_PLATFORM", "offscreen");
        program.start({});
        ASSERT_TRUE(program.waitUntilItCatches(signal)) << "the program never came up";
        ::kill(static_cast<pid_t>(program.process().processId()), signal);
        ASSERT_TRUE(program.process().waitForFinished(10000));
        EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.process().exitCode(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Editions, DisplayAndSignalsTest, ::testing::Values("Tandrel", "Tandrel_01"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace tandrel::testing
