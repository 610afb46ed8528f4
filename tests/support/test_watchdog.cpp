// SPDX-License-Identifier: MIT
#include "test_watchdog.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>

namespace tandrel::testing {
namespace {

constexpr long long kTestTimeLimitSeconds = 120;

long long nowSeconds()
{
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::atomic<long long> testStarted{0};
char testName[256];

void watch()
{
    while (true) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const long long started = testStarted.load();
        if (started != 0 && nowSeconds() - started > kTestTimeLimitSeconds) {
            std::fprintf(stderr, "watchdog: %s did not finish in %lld s\n", testName, kTestTimeLimitSeconds);
            std::abort();
        }
    }
}

class Watchdog final : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo& info) override
    {
        testStarted = 0;
        std::snprintf(testName, sizeof testName, "%s.%s", info.test_suite_name(), info.name());
        testStarted = nowSeconds();
    }
    void OnTestEnd(const ::testing::TestInfo&) override { testStarted = 0; }
};

}  // namespace

void watchEveryTest()
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new Watchdog);
    std::thread(watch).detach();
}

}  // namespace tandrel::testing
