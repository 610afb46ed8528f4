// SPDX-License-Identifier: MIT
#include <QSignalSpy>
#include <csignal>
#include <gtest/gtest.h>

#include "platform/toolkit/end_requests.h"

namespace tandrel {
namespace {

struct EndSignal {
    int number;
    const char* name;
};

class EndRequestsTest : public ::testing::TestWithParam<EndSignal> {};

TEST_P(EndRequestsTest, ArriveThroughTheEventLoop)
{
    EndRequests requests;
    QSignalSpy spy(&requests, &EndRequests::requested);
    ASSERT_EQ(std::raise(GetParam().number), 0) << "the process is still here";
    EXPECT_EQ(spy.count(), 0) << "nothing happens inside the signal handler";
    EXPECT_TRUE(spy.wait(2000));
    EXPECT_EQ(spy.count(), 1);
}

INSTANTIATE_TEST_SUITE_P(Signals, EndRequestsTest,
                         ::testing::Values(EndSignal{SIGTERM, "SIGTERM"}, EndSignal{SIGHUP, "SIGHUP"},
                                           EndSignal{SIGINT, "SIGINT"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tandrel
