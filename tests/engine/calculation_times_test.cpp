// SPDX-License-Identifier: MIT
#include <cmath>
#include <gtest/gtest.h>

#include "engine/calculation_times.h"

namespace tandrel {
namespace {

TEST(MeasuredCalculationTimes, MeasuresTheLeibnizSpeedOnceAndKeepsTheFigure)
{
    MeasuredCalculationTimes times;
    const double division = times.leibnizSecondsPerDivision();
    EXPECT_TRUE(std::isfinite(division));
    EXPECT_GT(division, 0.0);
    // A second measurement would all but never give the same double.
    EXPECT_EQ(times.leibnizSecondsPerDivision(), division);
}

TEST(MeasuredCalculationTimes, TimesTheWholeArchimedesRunOnceAndKeepsTheFigure)
{
    MeasuredCalculationTimes times;
    const std::optional<double> first = times.archimedesRunSeconds();
    ASSERT_TRUE(first.has_value());
    EXPECT_GT(*first, 0.0);
    EXPECT_LT(*first, 60.0);
    EXPECT_EQ(times.archimedesRunSeconds(), first);
}

}  // namespace
}  // namespace tandrel
