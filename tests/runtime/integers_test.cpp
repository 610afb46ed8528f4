// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <limits>

#include "runtime/integers.h"

namespace tandrel {
namespace {

struct RoundingCase {
    double value;
    std::optional<std::int16_t> expected;
};

TEST(Integers, ToInteger16RoundsHalfToEvenAndFailsOutOfRange)
{
    const RoundingCase cases[] = {
        {2.5, 2},
        {3.5, 4},
        {-2.5, -2},
        {-3.5, -4},
        {374.5, 374},
        {375.5, 376},
        {0.49999, 0},
        {-0.5, 0},
        {32767.4, 32767},
        {32767.5, std::nullopt},
        {-32768.5, -32768},
        {-32768.6, std::nullopt},
        {1e9, std::nullopt},
        {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
        {std::numeric_limits<double>::infinity(), std::nullopt},
    };
    for (const RoundingCase& c : cases)
        EXPECT_EQ(toInteger16(c.value), c.expected) << c.value;
}

TEST(Integers, ToInteger32CoversTheLongRange)
{
    EXPECT_EQ(toInteger32(40000.5), 40000);
    EXPECT_EQ(toInteger32(-40001.5), -40002);
    EXPECT_EQ(toInteger32(2147483647.0), 2147483647);
    EXPECT_EQ(toInteger32(2147483647.5), std::nullopt);
    EXPECT_EQ(toInteger32(-2147483648.5), -2147483648);
}

TEST(Integers, SixteenBitArithmeticFailsOnOverflow)
{
    EXPECT_EQ(add16(32700, 67), 32767);
    EXPECT_EQ(add16(32700, 68), std::nullopt);
    EXPECT_EQ(subtract16(-32767, 1), -32768);
    EXPECT_EQ(subtract16(-32768, 1), std::nullopt);
    EXPECT_EQ(multiply16(-207, 125), -25875);
    EXPECT_EQ(multiply16(152, 300), std::nullopt);
    EXPECT_EQ(multiply16(-256, 128), -32768);
}

TEST(Integers, DivisionTruncatesTowardZero)
{
    EXPECT_EQ(divide16(125, 2), 62);
    EXPECT_EQ(divide16(-125, 2), -62);
    EXPECT_EQ(divide16(125, -2), -62);
    EXPECT_EQ(divide16(125, 0), std::nullopt);
    EXPECT_EQ(divide16(-32768, -1), std::nullopt);
}

}  // namespace
}  // namespace tandrel
