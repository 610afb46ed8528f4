// SPDX-License-Identifier: MIT
#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>
#include <span>
#include <string>

#include "engine/leibniz/anchors.h"
#include "engine/leibniz/units.h"
#include "engine/thousand_step.h"
#include "tests/support/anchor_steps.h"
#include "tests/support/fakes.h"
#include "windows/leibniz/checkpoint_times.h"
#include "windows/leibniz/duration_text.h"

namespace tandrel::testing {
namespace {

struct TimesCase {
    const char* name;
    std::int64_t k;
    double count;
    // The two readings, 1000 seconds being the start.
    std::int64_t first;
    std::int64_t second;
    const char* estimate;
    const char* elapsed;
    const char* remaining;
};

class CheckpointTimesOf : public ::testing::TestWithParam<TimesCase> {};

TEST_P(CheckpointTimesOf, FollowTheirArithmetic)
{
    const TimesCase& c = GetParam();
    FakeClock clock;
    clock.script = {1000 + c.first, 1000 + c.second};
    const CheckpointTimes times = checkpointTimes(clock, 1000, c.k, c.count);
    EXPECT_EQ(durationText(times.estimate), c.estimate);
    EXPECT_EQ(durationText(times.elapsed), c.elapsed);
    EXPECT_EQ(durationText(times.remaining), c.remaining);
}

INSTANTIATE_TEST_SUITE_P(
    Checkpoints, CheckpointTimesOf,
    ::testing::Values(
        // Divided by k first, then multiplied by the count, in doubles: the digits show it.
        TimesCase{"the_order_of_the_arithmetic", 3000, 1e6, 7, 7,
                  "0 horas,  38 minutos,  53,3333333333335 segundos", "0 horas,  0 minutos,  7 segundos",
                  "0 horas,  38 minutos,  46,3333333333335 segundos"},
        TimesCase{"the_first_of_a_hundred_thousand_one_second_in", 1000, 100000, 1, 1,
                  "0 horas,  1 minutos,  40 segundos", "0 horas,  0 minutos,  1 segundos",
                  "0 horas,  1 minutos,  39 segundos"},
        TimesCase{"within_the_first_second", 1000, 100000, 0, 0, "0 horas,  0 minutos,  0 segundos",
                  "0 horas,  0 minutos,  0 segundos", "0 horas,  0 minutos,  0 segundos"},
        TimesCase{"a_second_turning_between_the_readings", 100000, 100000, 7, 8,
                  "0 horas,  0 minutos,  7 segundos", "0 horas,  0 minutos,  8 segundos",
                  "0 horas,  0 minutos,  -1 segundos"},
        TimesCase{"a_fraction_of_a_count", 2000, 2500.5, 4, 4, "0 horas,  0 minutos,  5,001 segundos",
                  "0 horas,  0 minutos,  4 segundos", "0 horas,  0 minutos,  1,001 segundos"}),
    [](const auto& info) { return std::string(info.param.name); });

// Past the crossover a run goes from its anchor by runs of equal terms, a division for
// each value of the rounded term: a checkpoint with a third of the run's values behind it
// is a third of the way, however few of the steps that is; one on the anchor itself has
// nothing to go by.
TEST(CheckpointTimes, OfACountPastTheCrossoverFollowTheWorkFromItsAnchor)
{
    constexpr std::int64_t kCount = 1'000'000'000'000;
    const std::int64_t anchor = anchorAtOrBelow(kCount).step;
    const std::int64_t firstValue = termUnits(anchor + 1);
    const std::int64_t values = firstValue - termUnits(kCount);
    ASSERT_GT(values, 30'000) << "a run of many values";
    const std::int64_t aThirdOn = lastThousandStep(termUnits(firstValue - values / 3));
    FakeClock clock;
    clock.script = {1001, 1001};
    const CheckpointTimes times = checkpointTimes(clock, 1000, static_cast<double>(aThirdOn), 1e12);
    EXPECT_NEAR(times.estimate, 3.0, 0.01)
        << "not " << 1e12 / static_cast<double>(aThirdOn) << " s by its steps";
    EXPECT_NEAR(times.remaining, 2.0, 0.01);
    FakeClock onTheAnchor;
    onTheAnchor.script = {1001, 1001};
    EXPECT_EQ(checkpointTimes(onTheAnchor, 1000, static_cast<double>(anchor), 1e12).estimate, 1);
}

// Past 2^52 the steps take no time: a checkpoint there has done the work of any count,
// however far, and the estimate is the time it took.
TEST(CheckpointTimes, PastTheLastStepInUnitsCostNothingMore)
{
    constexpr std::int64_t kPastTwoTo52 = (std::int64_t{1} << 52) + 1'000'504;
    for (const double count : {1e17, 1e300}) {
        SCOPED_TRACE(count);
        FakeClock clock;
        clock.script = {1010, 1010};
        const CheckpointTimes times = checkpointTimes(clock, 1000, static_cast<double>(kPastTwoTo52), count);
        EXPECT_EQ(times.estimate, 10);
        EXPECT_EQ(times.elapsed, 10);
        EXPECT_EQ(times.remaining, 0);
    }
}

}  // namespace
}  // namespace tandrel::testing
