// SPDX-License-Identifier: MIT
#include <cmath>
#include <gtest/gtest.h>

#include "engine/calculation_times.h"
#include "tests/support/test_threads.h"

namespace tandrel {
namespace {

TEST(MeasuredCalculationTimes, MeasuresTheLeibnizSpeedsOnceAndKeepsTheFigures)
{
    MeasuredCalculationTimes times(testing::kTestThreads);
    const double division = times.leibnizSecondsPerDivision();
    const double addition = times.leibnizSecondsPerAddition();
    for (const double seconds : {division, addition}) {
        EXPECT_TRUE(std::isfinite(seconds));
        EXPECT_GT(seconds, 0.0);
    }
    // A second measurement would all but never give the same doubles.
    EXPECT_EQ(times.leibnizSecondsPerDivision(), division);
    EXPECT_EQ(times.leibnizSecondsPerAddition(), addition);
}

TEST(MeasuredCalculationTimes, TimesTheWholeArchimedesRunOnceAndKeepsTheFigure)
{
    MeasuredCalculationTimes times(testing::kTestThreads);
    const std::optional<double> first = times.archimedesRunSeconds();
    ASSERT_TRUE(first.has_value());
    EXPECT_GT(*first, 0.0);
    EXPECT_LT(*first, 60.0);
    EXPECT_EQ(times.archimedesRunSeconds(), first);
}

}  // namespace
}  // namespace tandrel
