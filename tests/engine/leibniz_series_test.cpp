// SPDX-License-Identifier: MIT
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/leibniz/anchors.h"
#include "engine/leibniz/series.h"
#include "engine/leibniz/ties.h"
#include "engine/leibniz/units.h"
#include "tests/engine/recorded_checkpoints.h"
#include "tests/engine/term_runs.h"
#include "tests/support/anchor_steps.h"
#include "tests/support/in_order_thousands.h"
#include "tests/support/test_threads.h"

namespace tandrel {
namespace {

using testing::addTermsInOrder;
using testing::anchorPastTheCrossover;
using testing::Checkpoint;
using testing::inOrderSumAt;
using testing::inOrderSums;
using testing::kTestThreads;
using testing::kThousandsTabled;
using testing::runEnd;
using testing::runStart;

// At k = 2^52 the divisor 2k - 1 is 2^53 - 1; beyond 2^53 a double can no longer hold an odd whole
// number, so the tests look closely at the steps on both sides of this one. The shift starts from
// a 64-bit one because a 32-bit int could not hold the result.
constexpr std::int64_t kTwoTo52 = std::int64_t{1} << 52;

using RecordedProgress = testing::RecordedCheckpoints<LeibnizProgress>;

// The multiples of 1000 up to and including last: 2500 gives 1000 and 2000, a count below 1000 an
// empty list. Entry i is step (i + 1) * 1000, the order plainSumAt relies on for its index.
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

void PrintTo(const CountCase& c, std::ostream* out)
{
    *out << c.name;
}

class LeibnizSeriesSums : public ::testing::TestWithParam<CountCase> {};

TEST_P(LeibnizSeriesSums, MatchThePlainLoopAtEveryCheckpointBitForBit)
{
    const CountCase& count = GetParam();
    ASSERT_LE(count.last, kThousandsTabled);
    RecordedProgress progress;
    const std::optional<double> sum = sumLeibnizSeries(StepNumber(count.last), progress);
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
                      CountCase{"a_checkpoint_among_short_runs", kShortRunsAt},
                      // From an anchor: on it, just past it, just short of the next one.
                      CountCase{"on_an_anchor", anchorSums()[1].step},
                      CountCase{"just_past_an_anchor", anchorSums()[1].step + 1},
                      CountCase{"just_short_of_an_anchor", anchorSums()[2].step - 1},
                      CountCase{"from_the_last_anchor_below_the_crossover", kRunsCrossover + 5000},
                      CountCase{"just_short_of_an_anchor_past_the_crossover",
                                anchorPastTheCrossover().step - 1},
                      CountCase{"on_an_anchor_past_the_crossover", anchorPastTheCrossover().step}),
    [](const auto& info) { return std::string(info.param.name); });

// A walk long enough for worker threads, from step 1 past the crossover with no anchor to
// go by, hands on the same sums on any number of them. No thread at all: the calling
// thread sums each piece as it comes to it.
class SeriesWalkThreads : public ::testing::TestWithParam<unsigned> {};

TEST_P(SeriesWalkThreads, GiveThePlainLoopsSumsOnAnyNumberOfThem)
{
    const std::int64_t marks[] = {1000,       1'000'000,       kRunsCrossover, kRunsCrossover + 2,
                                  74'463'260, kThousandsTabled};
    const SumInUnits start[] = {kSumAfterTheFirstStep};
    const SeriesWalk walk(marks, start);
    ASSERT_GE(walk.work(), kWorkWorthThreads);
    RecordedProgress progress;
    const std::optional<std::vector<std::int64_t>> units = walk.sums(progress, kThousandsTabled, GetParam());
    ASSERT_TRUE(units.has_value());
    ASSERT_EQ(units->size(), std::size(marks));
    for (std::size_t i = 0; i < std::size(marks); ++i)
        EXPECT_EQ(sumOfUnits((*units)[i]), inOrderSumAt(marks[i])) << "step " << marks[i];
}

INSTANTIATE_TEST_SUITE_P(Threads, SeriesWalkThreads, ::testing::Values(0u, 1u, 3u, 16u),
                         [](const auto& info) { return "on_" + std::to_string(info.param) + "_threads"; });

// Far past what the plain loop reaches in a test: the sum at a count goes on from the
// sum some way before it as adding the terms one after the other does.
class LeibnizSeriesFarOn : public ::testing::TestWithParam<CountCase> {};

TEST_P(LeibnizSeriesFarOn, GoesOnAsTheTermsAddOneAfterTheOther)
{
    const CountCase& count = GetParam();
    constexpr std::int64_t kBefore = 1'000'000;
    const std::int64_t steps[] = {count.last - kBefore, count.last};
    const std::optional<std::vector<double>> sums = leibnizSumsAt(steps, kTestThreads);
    ASSERT_TRUE(sums.has_value());
    EXPECT_EQ((*sums)[1], addTermsInOrder((*sums)[0], count.last - kBefore + 1, count.last));
    RecordedProgress progress;
    EXPECT_EQ(sumLeibnizSeries(StepNumber(count.last), progress), (*sums)[1]);
}

// Near step k a term is about 2^52 / k units and drops by one unit in about k^2 / 2^52 steps:
// 10^24 / (4.5 x 10^15) is the 2.2 x 10^8 given here.
constexpr std::int64_t kLongRuns = 1'000'000'000'000;  // of about 2.2 x 10^8 steps

INSTANTIATE_TEST_SUITE_P(
    Counts, LeibnizSeriesFarOn,
    ::testing::Values(CountCase{"ending_inside_a_long_run", runStart(termUnits(kLongRuns)) + 100},
                      CountCase{"ending_on_the_last_step_of_a_long_run", runEnd(termUnits(kLongRuns))},
                      CountCase{"ending_on_a_far_tie", kTiedSteps[200]},
                      CountCase{"just_past_a_far_tie", kTiedSteps[200] + 1},
                      CountCase{"ten_to_the_15", 1'000'000'000'000'000},
                      CountCase{"the_last_step_in_units", kTwoTo52},
                      CountCase{"past_the_last_step_in_units", kTwoTo52 + 3001}),
    [](const auto& info) { return std::string(info.param.name); });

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
    EXPECT_EQ(sumLeibnizSeries(StepNumber(last), progress), sums->back());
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
        EXPECT_EQ(sumLeibnizSeries(StepNumber::lastOf(count), unseen), settled);
        class LastCheckpoint final : public LeibnizProgress {
        public:
            void checkpointReached(const StepNumber& k, double sum, bool) override { kept = {k, sum}; }
            std::optional<std::pair<StepNumber, double>> kept;
        } last;
        sumLeibnizSeries(StepNumber::lastOf(count), last);
        ASSERT_TRUE(last.kept.has_value());
        EXPECT_EQ(last.kept->first, StepNumber::lastOf(count).checkpointAtOrBelow());
        EXPECT_EQ(last.kept->second, settled);
    }
}

// A sum stopped at one of its questions whether to stop: the first, the second, or the
// last it asks when not stopped (0 here).
struct StopCase {
    const char* name;
    std::int64_t count;
    int question;
};

class LeibnizSeriesStops : public ::testing::TestWithParam<StopCase> {};

TEST_P(LeibnizSeriesStops, AtTheQuestionWithNoCheckpointAfterIt)
{
    const StopCase& c = GetParam();
    RecordedProgress progress;
    progress.stopAt = c.question;
    if (c.question == 0) {
        RecordedProgress unstopped;
        ASSERT_TRUE(sumLeibnizSeries(StepNumber(c.count), unstopped).has_value());
        ASSERT_GT(unstopped.questions, 2);
        progress.stopAt = unstopped.questions;
    }
    EXPECT_FALSE(sumLeibnizSeries(StepNumber(c.count), progress).has_value());
    progress.expectStoppedAtItsQuestion();
}

// From step 1, among the early ties, and from an anchor, where the sum of the count that
// costs the most makes its most divisions.
INSTANTIATE_TEST_SUITE_P(
    Questions, LeibnizSeriesStops,
    ::testing::Values(StopCase{"from_the_first_step_at_the_first", 100'000, 1},
                      StopCase{"from_the_first_step_at_the_second", 100'000, 2},
                      StopCase{"from_the_first_step_at_the_last", 100'000, 0},
                      StopCase{"from_an_anchor_at_the_first", costliestLeibnizCount(), 1},
                      StopCase{"from_an_anchor_at_the_second", costliestLeibnizCount(), 2}),
    [](const auto& info) { return std::string(info.param.name); });

// A long walk asks between stretches of some 2^17 divisions, so that it stops within a
// millisecond of being asked; past 2^52, where the steps take no time, a sum asks nothing.
TEST(LeibnizSeries, AsksToStopEveryFewHundredThousandDivisions)
{
    // The walk from step 1 to 2^52, as the build makes it for the anchors.
    const std::int64_t marks[] = {kTwoTo52};
    const SumInUnits start[] = {kSumAfterTheFirstStep};
    const SeriesWalk walk(marks, start);
    RecordedProgress progress;
    ASSERT_TRUE(walk.sums(progress, 0, 3).has_value());
    EXPECT_GE(progress.questions, walk.work() / (1 << 18));
    for (const double count : {0x1p52 + 1000, 1e17, 0x1p61}) {
        RecordedProgress pastIt;
        ASSERT_TRUE(sumLeibnizSeries(StepNumber::lastOf(count), pastIt).has_value());
        EXPECT_EQ(pastIt.questions, 0) << count;
    }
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
    std::int64_t work;
};

class LeibnizWorkOf : public ::testing::TestWithParam<WorkCase> {};

// A sum goes from the greatest anchor at or below its last checkpoint: up to the
// crossover a division a step, past it a division for each value of the rounded term,
// past 2^52 none at all.
TEST_P(LeibnizWorkOf, IsTheDivisionsFromItsAnchor)
{
    const WorkCase& c = GetParam();
    EXPECT_EQ(leibnizWork(c.steps), static_cast<double>(c.work));
    EXPECT_EQ(leibnizSeconds(c.steps, 1e-9), static_cast<double>(c.work) * 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, LeibnizWorkOf,
    ::testing::Values(
        WorkCase{"none", 0, 0}, WorkCase{"one_step", 1, 0},
        WorkCase{"a_fraction_from_the_first_step", 2500.5, 2499},
        WorkCase{"on_an_anchor", static_cast<double>(anchorSums()[3].step), 0},
        WorkCase{"one_past_it", static_cast<double>(anchorSums()[3].step + 1), 1},
        WorkCase{"short_of_the_next", static_cast<double>(anchorSums()[4].step - 1),
                 anchorSums()[4].step - anchorSums()[3].step - 1},
        WorkCase{"one_value_past_an_anchor_past_the_crossover",
                 static_cast<double>(termUnits(termUnits(anchorPastTheCrossover().step + 1) - 1)), 1},
        WorkCase{"the_costliest", static_cast<double>(costliestLeibnizCount()), kMostWorkFromAnAnchor},
        WorkCase{"two_to_the_52", 0x1p52, 0}, WorkCase{"past_it_by_a_fraction", 0x1p52 + 2.5, 0},
        WorkCase{"ten_to_the_17", 1e17, 0}, WorkCase{"ten_to_the_300", 1e300, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tandrel
