// SPDX-License-Identifier: MIT
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/leibniz/series.h"
#include "engine/leibniz/ties.h"
#include "engine/leibniz/units.h"
#include "tests/engine/recorded_checkpoints.h"
#include "tests/engine/term_runs.h"
#include "tests/support/in_order_thousands.h"
#include "tests/support/test_threads.h"

namespace tandrel {
namespace {

using testing::addTermsInOrder;
using testing::Checkpoint;
using testing::inOrderSumAt;
using testing::inOrderSums;
using testing::kTestThreads;
using testing::kThousandsTabled;
using testing::runEnd;
using testing::runStart;

constexpr std::int64_t kTwoTo52 = std::int64_t{1} << 52;

using RecordedProgress = testing::RecordedCheckpoints<LeibnizProgress>;

std::vector<std::int64_t> checkpointsUpTo(std::int64_t last)
{
    std::vector<std::int64_t> steps;
    for (std::int64_t k = 1000; k <= last; k += 1000)
        steps.push_back(k);
    return steps;
}

// Past the crossover runs are a few steps long here.
constexpr std::int64_t kShortRunsAt = 130'000'000;
static_assert(kShortRunsAt + 10'000 <= kThousandsTabled);

struct CountCase {
    const char* name;
    std::int64_t last;
};

class LeibnizSeriesSums : public ::testing::TestWithParam<std::tuple<CountCase, unsigned>> {};

TEST_P(LeibnizSeriesSums, MatchThePlainLoopAtEveryCheckpointBitForBit)
{
    const auto& [count, threads] = GetParam();
    ASSERT_LE(count.last, kThousandsTabled);
    RecordedProgress progress;
    const std::optional<double> sum = sumLeibnizSeries(StepNumber(count.last), progress, threads);
    ASSERT_TRUE(sum.has_value());
    EXPECT_EQ(*sum, inOrderSumAt(count.last));
    // The checkpoints handed on: rising, each the plain loop's, the last flagged.
    const std::int64_t lastCheckpoint = count.last / 1000 * 1000;
    ASSERT_EQ(progress.checkpoints.empty(), lastCheckpoint == 0);
    for (std::size_t i = 0; i < progress.checkpoints.size(); ++i) {
        const Checkpoint& checkpoint = progress.checkpoints[i];
        SCOPED_TRACE(checkpoint.k);
        EXPECT_EQ(checkpoint.k % 1000, 0);
        EXPECT_EQ(checkpoint.value, inOrderSumAt(checkpoint.k));
        EXPECT_EQ(checkpoint.last, i + 1 == progress.checkpoints.size());
        if (i > 0) {
            EXPECT_GT(checkpoint.k, progress.checkpoints[i - 1].k);
        }
    }
    if (lastCheckpoint > 0) {
        EXPECT_EQ(progress.checkpoints.back().k, lastCheckpoint);
    }
    // Every checkpoint and the end, asked for at once.
    std::vector<std::int64_t> steps = checkpointsUpTo(count.last);
    steps.push_back(count.last);
    const std::optional<std::vector<double>> sums = leibnizSumsAt(steps, kTestThreads);
    ASSERT_TRUE(sums.has_value());
    ASSERT_EQ(sums->size(), steps.size());
    for (std::size_t i = 0; i < steps.size(); ++i)
        ASSERT_EQ((*sums)[i], inOrderSumAt(steps[i])) << "step " << steps[i];
}

// Ties: steps whose term lies halfway between two whole numbers of units.
INSTANTIATE_TEST_SUITE_P(
    Counts, LeibnizSeriesSums,
    ::testing::Combine(
        ::testing::Values(CountCase{"one_step", 1}, CountCase{"two_steps_ending_on_a_tie", 2},
                          CountCase{"eight_steps", 8}, CountCase{"short_of_a_checkpoint", 999},
                          CountCase{"one_checkpoint", 1000}, CountCase{"one_past_a_checkpoint", 1001},
                          CountCase{"ending_on_a_tie", 1203}, CountCase{"just_past_a_tie", 1204},
                          CountCase{"ending_on_the_first_twin_tie", 131072},
                          CountCase{"ending_on_twin_ties", 131073}, CountCase{"a_million", 1'000'000},
                          CountCase{"below_the_crossover", kRunsCrossover - 1},
                          CountCase{"on_the_crossover_a_twin_tie", kRunsCrossover},
                          CountCase{"on_the_twin_tie_past_it", kRunsCrossover + 1},
                          CountCase{"the_first_step_by_runs", kRunsCrossover + 2},
                          CountCase{"a_checkpoint_past_the_crossover", 67'109'000},
                          CountCase{"ending_on_a_tie_past_the_crossover", 74'463'260},
                          CountCase{"ending_on_the_first_step_of_a_run", runStart(termUnits(kShortRunsAt))},
                          CountCase{"ending_inside_a_run", runStart(termUnits(kShortRunsAt)) + 1},
                          CountCase{"ending_on_the_last_step_of_a_run", runEnd(termUnits(kShortRunsAt))},
                          CountCase{"a_checkpoint_among_short_runs", kShortRunsAt}),
        // No thread at all: the calling thread sums each piece as it comes to it.
        ::testing::Values(0u, 1u, 3u, 16u)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + "_on_" + std::to_string(std::get<1>(info.param))
               + "_threads";
    });

// Far past what the plain loop reaches in a test: the sum at a count goes on from the
// sum some way before it as adding the terms one after the other does.
class LeibnizSeriesFarOn : public ::testing::TestWithParam<std::tuple<CountCase, unsigned>> {};

TEST_P(LeibnizSeriesFarOn, GoesOnAsTheTermsAddOneAfterTheOther)
{
    const auto& [count, threads] = GetParam();
    constexpr std::int64_t kBefore = 1'000'000;
    const std::int64_t steps[] = {count.last - kBefore, count.last};
    const std::optional<std::vector<double>> sums = leibnizSumsAt(steps, kTestThreads);
    ASSERT_TRUE(sums.has_value());
    EXPECT_EQ((*sums)[1], addTermsInOrder((*sums)[0], count.last - kBefore + 1, count.last));
    RecordedProgress progress;
    EXPECT_EQ(sumLeibnizSeries(StepNumber(count.last), progress, threads), (*sums)[1]);
}

constexpr std::int64_t kLongRuns = 1'000'000'000'000;  // of about 2.2 x 10^8 steps

INSTANTIATE_TEST_SUITE_P(
    Counts, LeibnizSeriesFarOn,
    ::testing::Combine(
        ::testing::Values(CountCase{"ending_inside_a_long_run", runStart(termUnits(kLongRuns)) + 100},
                          CountCase{"ending_on_the_last_step_of_a_long_run", runEnd(termUnits(kLongRuns))},
                          CountCase{"ending_on_a_far_tie", kTiedSteps[200]},
                          CountCase{"just_past_a_far_tie", kTiedSteps[200] + 1},
                          CountCase{"ten_to_the_15", 1'000'000'000'000'000},
                          CountCase{"the_last_step_in_units", kTwoTo52},
                          CountCase{"past_the_last_step_in_units", kTwoTo52 + 3001}),
        ::testing::Values(0u, 16u)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + "_on_" + std::to_string(std::get<1>(info.param))
               + "_threads";
    });

constexpr std::int64_t kTwoTo53 = std::int64_t{1} << 53;

// Past 2^52 the sum has a closed form: at every step of a stretch around 2^52, 2^53 and
// 2^53 + 1 it is what adding the terms one after the other gives, from the sum at the step
// before the stretch; that of 2^52 is the sum in units, held against the loop above.
class LeibnizSeriesPastTheLastStepInUnits : public ::testing::TestWithParam<CountCase> {};

TEST_P(LeibnizSeriesPastTheLastStepInUnits, GoesOnAsTheTermsAddOneAfterTheOther)
{
    constexpr std::int64_t kStretch = 200'000;
    const std::int64_t last = GetParam().last;
    std::vector<std::int64_t> steps;
    for (std::int64_t k = last - kStretch; k <= last; ++k)
        steps.push_back(k);
    const std::optional<std::vector<double>> sums = leibnizSumsAt(steps, kTestThreads);
    ASSERT_TRUE(sums.has_value());
    double sum = sums->front();
    for (std::size_t i = 1; i < steps.size(); ++i) {
        sum = addTermsInOrder(sum, steps[i], steps[i]);
        ASSERT_EQ((*sums)[i], sum) << "step " << steps[i];
    }
    // A run to the stretch's end: its sum and its last checkpoint, the only one past 2^52.
    RecordedProgress progress;
    EXPECT_EQ(sumLeibnizSeries(StepNumber(last), progress, 3), sums->back());
    const std::int64_t lastCheckpoint = last / 1000 * 1000;
    ASSERT_FALSE(progress.checkpoints.empty());
    const Checkpoint& final = progress.checkpoints.back();
    EXPECT_EQ(final.k, lastCheckpoint);
    EXPECT_EQ(final.value, (*sums)[static_cast<std::size_t>(lastCheckpoint - steps.front())]);
    EXPECT_TRUE(final.last);
    for (const Checkpoint& checkpoint : progress.checkpoints)
        if (checkpoint.k > kTwoTo52) {
            EXPECT_TRUE(checkpoint.last) << checkpoint.k;
        }
}

INSTANTIATE_TEST_SUITE_P(Counts, LeibnizSeriesPastTheLastStepInUnits,
                         ::testing::Values(CountCase{"just_past_two_to_the_52", kTwoTo52 + 200'000},
                                           CountCase{"on_the_first_half_unit", kTwoTo53},
                                           CountCase{"on_the_second_half_unit", kTwoTo53 + 1},
                                           CountCase{"past_both", kTwoTo53 + 100'000},
                                           CountCase{"the_command_lines_largest", std::int64_t{1} << 61}),
                         [](const auto& info) { return std::string(info.param.name); });

// From step 2^53 + 1 on no term moves the sum: a run of any count a double holds, past 64
// bits too, ends on the sum there, as does its last checkpoint.
TEST(LeibnizSeries, EndsOnTheSumAfterTheLastHalfUnitForAnyLargerCount)
{
    const std::int64_t around[] = {kTwoTo53 - 1000, kTwoTo53 + 1000};
    const std::optional<std::vector<double>> sums = leibnizSumsAt(around, kTestThreads);
    ASSERT_TRUE(sums.has_value());
    const double settled = addTermsInOrder(sums->front(), kTwoTo53 - 999, kTwoTo53 + 1000);
    ASSERT_EQ(settled, sums->back());
    for (const double count : {1e16, 1e17, 0x1p61, 0x1p63, 1e20, 1e300, std::numeric_limits<double>::max()}) {
        SCOPED_TRACE(count);
        LeibnizProgress unseen;
        EXPECT_EQ(sumLeibnizSeries(StepNumber::lastOf(count), unseen, 3), settled);
        class LastCheckpoint final : public LeibnizProgress {
        public:
            void checkpointReached(const StepNumber& k, double sum, bool) override { kept = {k, sum}; }
            std::optional<std::pair<StepNumber, double>> kept;
        } last;
        sumLeibnizSeries(StepNumber::lastOf(count), last, 0);
        ASSERT_TRUE(last.kept.has_value());
        EXPECT_EQ(last.kept->first, StepNumber::lastOf(count).checkpointAtOrBelow());
        EXPECT_EQ(last.kept->second, settled);
    }
}

class LeibnizSeriesStops : public ::testing::TestWithParam<int> {};

TEST_P(LeibnizSeriesStops, AtTheQuestionWithNoCheckpointAfterIt)
{
    RecordedProgress progress;
    progress.stopAt = GetParam();
    EXPECT_FALSE(sumLeibnizSeries(StepNumber(kTwoTo52 + 1'000'000), progress, 3).has_value());
    progress.expectStoppedAtItsQuestion();
}

// Early, and among the runs.
INSTANTIATE_TEST_SUITE_P(Questions, LeibnizSeriesStops, ::testing::Values(1, 2, 700, 1000));

TEST(LeibnizSeries, AsksToStopEveryFewHundredThousandDivisions)
{
    // Both with their last checkpoint past 2^52, so that their pieces are the same.
    RecordedProgress progress;
    ASSERT_TRUE(sumLeibnizSeries(StepNumber(kTwoTo52 + 1000), progress, 3).has_value());
    EXPECT_GE(progress.questions, static_cast<int>(leibnizWork(static_cast<double>(kTwoTo52)) / (1 << 18)));
    RecordedProgress farther;
    ASSERT_TRUE(sumLeibnizSeries(StepNumber(std::int64_t{1} << 61), farther, 3).has_value());
    EXPECT_EQ(farther.questions, progress.questions) << "none past 2^52, where the steps take no time";
}

TEST(LeibnizSumsAt, TakesRepeatedStepsAndNone)
{
    EXPECT_EQ(leibnizSumsAt({}, kTestThreads), std::vector<double>());
    const std::int64_t steps[] = {1, 1, 2, 1000, 1000, 74'463'260};
    const std::optional<std::vector<double>> sums = leibnizSumsAt(steps, kTestThreads);
    ASSERT_TRUE(sums.has_value());
    const std::vector<double> plain = inOrderSums(steps);
    EXPECT_EQ(*sums, plain);
}

TEST(LeibnizSumsAt, StopsWhenAsked)
{
    const std::int64_t steps[] = {1000, kTwoTo52};
    int questions = 0;
    EXPECT_FALSE(leibnizSumsAt(steps, kTestThreads, [&] { return ++questions == 3; }).has_value());
    EXPECT_EQ(questions, 3);
}

struct WorkCase {
    const char* name;
    double steps;
};

class LeibnizWorkOf : public ::testing::TestWithParam<WorkCase> {};

// Up to the crossover a step costs a division; past it the runs cost fewer, at most
// about 2^27 in all up to 2^52; past 2^52 nothing more.
TEST_P(LeibnizWorkOf, GrowsWithTheCountUpToTwoTo52)
{
    const double steps = GetParam().steps;
    const double work = leibnizWork(steps);
    const auto crossover = static_cast<double>(kRunsCrossover);
    if (steps <= crossover) {
        EXPECT_EQ(work, steps);
    } else {
        EXPECT_GE(work, crossover);
        EXPECT_LT(work, 0x1p27);
        EXPECT_GE(work, leibnizWork(steps / 2));
    }
    if (steps >= 0x1p52) {
        EXPECT_EQ(work, leibnizWork(0x1p52));
    }
    EXPECT_EQ(leibnizSeconds(steps, 1e-9), work * 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Counts, LeibnizWorkOf,
                         ::testing::Values(WorkCase{"none", 0}, WorkCase{"a_fraction", 2500.5},
                                           WorkCase{"the_crossover", 0x1p26}, WorkCase{"past_it", 0x1p26 + 1},
                                           WorkCase{"ten_to_the_12", 1e12}, WorkCase{"two_to_the_52", 0x1p52},
                                           WorkCase{"past_it_by_a_fraction", 0x1p52 + 2.5},
                                           WorkCase{"ten_to_the_17", 1e17},
                                           WorkCase{"ten_to_the_300", 1e300}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tandrel
