// SPDX-License-Identifier: MIT
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <gtest/gtest.h>

#include "toolkit/widgets/float_progress_bar.h"

namespace tandrel {
namespace {

TEST(FloatProgressBar, HoldsCountsBeyondTheIntRange)
{
    FloatProgressBar bar;
    ASSERT_TRUE(bar.setMaximum(1e10));
    ASSERT_TRUE(bar.setValue(5e9));
    EXPECT_EQ(bar.maximum(), 1e10f);
    EXPECT_EQ(bar.value(), 5e9f);
}

TEST(FloatProgressBar, AValueReadsBackAsTheSinglePrecisionNumberStored)
{
    FloatProgressBar bar;
    ASSERT_TRUE(bar.setMaximum(1e8));
    ASSERT_TRUE(bar.setValue(99999999));
    EXPECT_EQ(bar.value(), static_cast<float>(99999999));
}

TEST(FloatProgressBar, RefusesAValueOutsideTheRangeAndAnEmptyRange)
{
    FloatProgressBar bar;
    ASSERT_TRUE(bar.setMaximum(5));
    ASSERT_TRUE(bar.setValue(4));
    EXPECT_FALSE(bar.setValue(-1));
    EXPECT_FALSE(bar.setValue(6));
    EXPECT_FALSE(bar.setMaximum(0));
    EXPECT_FALSE(bar.setMaximum(-3));
    EXPECT_FALSE(bar.setMinimum(5));
    EXPECT_FALSE(bar.setMaximum(std::nan("")));
    EXPECT_FALSE(bar.setValue(std::nan("")));
    EXPECT_EQ(bar.minimum(), 0.0f);
    EXPECT_EQ(bar.maximum(), 5.0f);
    EXPECT_EQ(bar.value(), 4.0f);
}

TEST(FloatProgressBar, AnEndOfTheRangeThatPassesTheValueTakesItAlong)
{
    FloatProgressBar bar;
    ASSERT_TRUE(bar.setMaximum(5));
    ASSERT_TRUE(bar.setValue(4));
    ASSERT_TRUE(bar.setMaximum(3));
    EXPECT_EQ(bar.value(), 3.0f);
    ASSERT_TRUE(bar.setMinimum(2.5));
    ASSERT_TRUE(bar.setValue(2.5));
    ASSERT_TRUE(bar.setMinimum(2.75));
    EXPECT_EQ(bar.value(), 2.75f);
    EXPECT_EQ(bar.maximum(), 3.0f);
}

// What a screen reader reads of a bar: role, value, minimum, maximum.
struct Reading {
    QAccessible::Role role;
    double value;
    double minimum;
    double maximum;
    bool operator==(const Reading&) const = default;
};

Reading read(FloatProgressBar& bar)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&bar);
    QAccessibleValueInterface* values = accessible ? accessible->valueInterface() : nullptr;
    if (!values)
        return {};
    return {accessible->role(), values->currentValue().toDouble(), values->minimumValue().toDouble(),
            values->maximumValue().toDouble()};
}

TEST(FloatProgressBar, AScreenReaderReadsItsValueAndRangeAsOfAProgressBar)
{
    FloatProgressBar bar;
    ASSERT_TRUE(bar.setMaximum(1e10));
    ASSERT_TRUE(bar.setValue(5e9));
    EXPECT_EQ(read(bar), (Reading{QAccessible::ProgressBar, 5e9, 0, 1e10}));
    ASSERT_TRUE(bar.setValue(99999999));
    EXPECT_EQ(read(bar).value, double{static_cast<float>(99999999)}) << "the single-precision number stored";
    ASSERT_FALSE(bar.setValue(2e10));
    EXPECT_EQ(read(bar).value, double{static_cast<float>(99999999)}) << "a refused value is not read out";
    // Only the program sets the value, as for the toolkit's bar.
    QAccessible::queryAccessibleInterface(&bar)->valueInterface()->setCurrentValue(7.0);
    EXPECT_EQ(bar.value(), static_cast<float>(99999999));
}

}  // namespace
}  // namespace tandrel
