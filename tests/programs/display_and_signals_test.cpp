// SPDX-License-Identifier: MIT
// The two programs as a session runs them: without a display, and asked to end by the
// system while their window is up.
#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>
#include <vector>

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

// A window asked for the way any program of the toolkit is: the toolkit's own options come
// before or among the program's, and the window comes up.
TEST_P(DisplayAndSignalsTest, TakeTheToolkitsOwnOptions)
{
    const QStringList optionSets[] = {
        {"-platform", "offscreen"},
        {"-platform", "offscreen", "-style", "fusion", "-reverse"},
        {"-qwindowgeometry", "300x200+10+10", "-platform", "offscreen", "-display", ":5"},
        {"--platform", "offscreen", "--threads", "2"},
    };
    for (const QStringList& options : optionSets) {
        SCOPED_TRACE(options.join(' ').toStdString());
        ProgramProcess program(GetParam());
        program.start(options);
        ASSERT_TRUE(program.waitUntilItCatches(SIGTERM)) << program.errors();
        ::kill(static_cast<pid_t>(program.process().processId()), SIGTERM);
        ASSERT_TRUE(program.process().waitForFinished(10000));
        EXPECT_EQ(program.process().exitCode(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Editions, DisplayAndSignalsTest, ::testing::Values("Tandrel", "Tandrel_01"),
                         [](const auto& info) { return std::string(info.param); });

// A window system that cannot start, named by the user: the one line passes on what the
// toolkit found.
struct WindowSystemCase {
    const char* name;
    std::vector<std::pair<const char*, const char*>> environment;
    QStringList arguments;
    std::string reason;
};

void PrintTo(const WindowSystemCase& c, std::ostream* out)
{
    *out << c.name;
}

class WindowSystems : public ::testing::TestWithParam<WindowSystemCase> {};

// No X server is ever given this number.
constexpr const char* kNoDisplay = ":8765";

TEST_P(WindowSystems, ThatCannotStartAreNamedWithTheToolkitsReason)
{
    const WindowSystemCase& c = GetParam();
    ProgramProcess program("Tandrel");
    for (const auto& [variable, value] : c.environment)
        program.set(variable, value);
    ASSERT_TRUE(program.run(c.arguments));
    EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.process().exitCode(), 1);
    const std::string said = program.errors();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_EQ(said.rfind("Tandrel: no se puede abrir la ventana: ", 0), 0u) << said;
    EXPECT_NE(said.find(c.reason), std::string::npos) << said;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowSystems,
    ::testing::Values(WindowSystemCase{"a_platform_there_is_not",
                                       {{"QT_QPA_PLATFORM", "nowhere"}},
                                       {},
                                       "Could not find the Qt platform plugin \"nowhere\""},
                      WindowSystemCase{"wayland_where_only_x_runs",
                                       {{"QT_QPA_PLATFORM", "wayland"}, {"DISPLAY", kNoDisplay}},
                                       {},
                                       "wayland"},
                      WindowSystemCase{"an_x_display_there_is_not",
                                       {{"DISPLAY", kNoDisplay}},
                                       {},
                                       std::string("could not connect to display ") + kNoDisplay},
                      WindowSystemCase{"an_x_display_named_in_the_arguments",
                                       {},
                                       {"-display", kNoDisplay},
                                       std::string("could not connect to display ") + kNoDisplay}),
    [](const auto& info) { return std::string(info.param.name); });

// An X display that takes the connection and never answers: after the time it is given
// (ten seconds unless TANDREL_DISPLAY_WAIT says otherwise), the one line and status 1,
// rather than a program that waits for ever.
TEST(DisplayThatNeverAnswers, GetsTheOneLineAndStatusOne)
{
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // X display n listens on TCP port 6000 + n: the first free one from 7000.
    int display = 7000;
    for (; display < 7100; ++display) {
        address.sin_port = htons(static_cast<std::uint16_t>(6000 + display));
        if (::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
            break;
    }
    ASSERT_LT(display, 7100) << "no free port";
    ASSERT_EQ(::listen(listener, 4), 0);
    ProgramProcess program("Tandrel");
    program.set("DISPLAY", "127.0.0.1:" + std::to_string(display));
    program.set("TANDREL_DISPLAY_WAIT", "2");
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(program.run({}));
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::seconds(2))
        << "it waits the time given";
    ::close(listener);
    EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.process().exitCode(), 1);
    EXPECT_EQ(program.errors(), "Tandrel: no se puede abrir la ventana: la pantalla «127.0.0.1:"
                                    + std::to_string(display) + "» no ha respondido en 2 segundos\n");
}

}  // namespace
}  // namespace tandrel::testing
