// SPDX-License-Identifier: MIT
#include <QCoreApplication>
#include <QSignalSpy>
#include <csignal>
#include <gtest/gtest.h>

#include "toolkit/application/end_requests.h"

namespace tandrel {
namespace {

struct EndSignal {
    int number;
    const char* name;
};

void PrintTo(const EndSignal& c, std::ostream* out)
{
    *out << c.name;
}

class EndRequestsTest : public ::testing::TestWithParam<EndSignal> {};

TEST_P(EndRequestsTest, ArriveThroughTheEventLoop)
{
    EndRequests requests;
    QSignalSpy spy(&requests, &EndRequests::requested);
    ASSERT_EQ(std::raise(GetParam().number), 0) << "the process is still here";
    EXPECT_EQ(spy.count(), 0) << "nothing happens inside the signal handler";
    EXPECT_TRUE(spy.wait(2000));
    EXPECT_EQ(spy.count(), 1);
    EXPECT_TRUE(EndRequests::arrived());
}

TEST(EndRequestsOnce, ASignalCountsForTheRequestsItArrivedUnderOnly)
{
    {
        const EndRequests earlier;
        ASSERT_EQ(std::raise(SIGTERM), 0);
        EXPECT_TRUE(EndRequests::arrived());
    }
    const EndRequests later;
    EXPECT_FALSE(EndRequests::arrived());
}

// As under nohup, or for a shell's background job: the signal was ignored before the
// program began, and stays so.
TEST_P(EndRequestsTest, AreLeftIgnoredWhenTheProgramWasStartedSo)
{
    struct sigaction earlier {};
    struct sigaction ignoring {};
    ignoring.sa_handler = SIG_IGN;
    sigemptyset(&ignoring.sa_mask);
    ASSERT_EQ(::sigaction(GetParam().number, &ignoring, &earlier), 0);
    {
        EndRequests requests;
        QSignalSpy spy(&requests, &EndRequests::requested);
        struct sigaction now {};
        ::sigaction(GetParam().number, nullptr, &now);
        EXPECT_EQ(now.sa_handler, SIG_IGN);
        ASSERT_EQ(std::raise(GetParam().number), 0);
        QCoreApplication::processEvents();
        EXPECT_EQ(spy.count(), 0);
    }
    struct sigaction after {};
    ::sigaction(GetParam().number, &earlier, &after);
    EXPECT_EQ(after.sa_handler, SIG_IGN) << "still ignored once the requests have gone";
}

INSTANTIATE_TEST_SUITE_P(Signals, EndRequestsTest,
                         ::testing::Values(EndSignal{SIGTERM, "SIGTERM"}, EndSignal{SIGHUP, "SIGHUP"},
                                           EndSignal{SIGINT, "SIGINT"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tandrel
