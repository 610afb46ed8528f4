// SPDX-License-Identifier: MIT
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <span>
#include <vector>

#include "engine/leibniz/anchors.h"
#include "engine/leibniz/series.h"
#include "engine/leibniz/units.h"
#include "engine/leibniz/walk.h"
#include "tests/support/in_order_thousands.h"
#include "tests/support/test_threads.h"

namespace tandrel {
namespace {

using testing::inOrderSumAt;
using testing::kTestThreads;
using testing::kThousandsTabled;

constexpr std::int64_t kTwoTo52 = std::int64_t{1} << 52;

std::vector<std::int64_t> anchorSteps()
{
    std::vector<std::int64_t> steps;
    for (const SumInUnits& anchor : anchorSums())
        steps.push_back(anchor.step);
    return steps;
}

// Every sum of the table the build made is the one the walk from step 1 gives at its
// step, worked out again here, and the plain loop's where the tests have it.
TEST(AnchorSums, AreTheInOrderSumsAtTheirSteps)
{
    const std::span<const SumInUnits> anchors = anchorSums();
    const std::vector<std::int64_t> steps = anchorSteps();
    const SumInUnits start[] = {kSumAfterTheFirstStep};
    LeibnizProgress unseen;
    const std::optional<std::vector<std::int64_t>> walked =
        SeriesWalk(steps, start).sums(unseen, 0, kTestThreads);
    ASSERT_TRUE(walked.has_value());
    ASSERT_EQ(walked->size(), anchors.size());
    std::size_t byTheLoop = 0;
    for (std::size_t i = 0; i < anchors.size(); ++i) {
        SCOPED_TRACE(anchors[i].step);
        EXPECT_EQ(anchors[i].units, (*walked)[i]);
        if (anchors[i].step <= kThousandsTabled) {
            EXPECT_EQ(static_cast<double>(anchors[i].units) * 0x1p-53, inOrderSumAt(anchors[i].step));
            ++byTheLoop;
        }
    }
    EXPECT_GT(byTheLoop, anchors.size() / 2) << "those up to the crossover and some way past it";
}

// From step 1 to the last checkpoint up to 2^52 and 2^52, every step between a multiple
// of 1000, each as far from the one before as the most work from an anchor allows: a
// thousand steps further would leave a count more.
TEST(AnchorSums, LeaveNoCountMoreThanTheMostWorkFromAnAnchor)
{
    const std::vector<std::int64_t> steps = anchorSteps();
    ASSERT_GE(steps.size(), 3u);
    EXPECT_EQ(steps.front(), 1);
    EXPECT_EQ(steps[steps.size() - 2], kTwoTo52 / 1000 * 1000);
    EXPECT_EQ(steps.back(), kTwoTo52);
    double most = 0;
    for (std::size_t next = 1; next < steps.size(); ++next) {
        SCOPED_TRACE(steps[next]);
        ASSERT_GT(steps[next], steps[next - 1]);
        if (next + 1 < steps.size()) {
            EXPECT_EQ(steps[next] % 1000, 0);
        }
        EXPECT_EQ(leibnizWork(static_cast<double>(steps[next])), 0) << "a count on an anchor";
        const double shortOfIt = leibnizWork(static_cast<double>(steps[next] - 1));
        EXPECT_LE(shortOfIt, static_cast<double>(kMostWorkFromAnAnchor));
        most = std::max(most, shortOfIt);
        if (next + 2 < steps.size()) {
            EXPECT_GT(stepsWork(steps[next - 1] + 1, steps[next] + 999), kMostWorkFromAnAnchor)
                << "the anchor could have been further on";
        }
    }
    EXPECT_EQ(leibnizWork(static_cast<double>(costliestLeibnizCount())), most);
}

// A walk to several steps goes on from where it is, or from an anchor where one lies
// between, whichever makes fewer divisions.
TEST(SeriesWalk, TakesAnAnchorWhereverItSavesDivisions)
{
    const std::int64_t farApart[] = {1000, kRunsCrossover, kTwoTo52 - 1};
    EXPECT_LE(SeriesWalk(farApart, anchorSums()).work(), 3 * kMostWorkFromAnAnchor);
    const std::int64_t anchor = anchorSums()[2].step;
    const std::int64_t close[] = {anchor - 10, anchor - 5, anchor + 5};
    EXPECT_EQ(SeriesWalk(close, anchorSums()).work(), (anchor - 10 - anchorSums()[1].step) + 5 + 5)
        << "from the anchor before the first step, on to the second, from the anchor past it";
}

}  // namespace
}  // namespace tandrel
