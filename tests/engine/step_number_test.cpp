// SPDX-License-Identifier: MIT
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>

#include "engine/leibniz/step_number.h"
#include "tests/support/print_step_number.h"

namespace tandrel {
namespace {

// Checks which last step a count given as a double stands for, and which multiple of 1000 at or
// below it is its checkpoint. Both are compared as decimal text, because counts from 2^63 up have
// no signed 64-bit integer to compare with. Each row of the table runs the parameterized test
// once; a separate test covers ordering and capping on both sides of the 64-bit limit.
struct StepCase {
    const char* name;
    double count;
    std::string last;
    std::string lastCheckpoint;
    bool inSixtyFourBits;
};

class StepsOfACount : public ::testing::TestWithParam<StepCase> {};

TEST_P(StepsOfACount, AreExactInFullForAnyCountADoubleHolds)
{
    const StepCase& c = GetParam();
    const StepNumber last = StepNumber::lastOf(c.count);
    const StepNumber checkpoint = last.checkpointAtOrBelow();
    EXPECT_EQ(last.text(), c.last);
    EXPECT_EQ(checkpoint.text(), c.lastCheckpoint);
    EXPECT_EQ(last.inSixtyFourBits().has_value(), c.inSixtyFourBits);
    EXPECT_LE(checkpoint, last);
    // Equal just when the last step is itself a checkpoint, as for 1e20, or when both are 0.
    EXPECT_EQ(checkpoint == last, c.last == c.lastCheckpoint);
    // Negative, NaN and infinite counts give step 0, which their floor does not equal, so they
    // stay out; NaN already fails the first comparison.
    if (c.count >= 1 && std::isfinite(c.count)) {
        EXPECT_EQ(last.nearestDouble(), std::floor(c.count));
        // A checkpoint need not be a double itself: 9223372036854774000 lies between doubles 1024
        // apart, and the nearest is 9223372036854773760.
        EXPECT_EQ(checkpoint.nearestDouble(), std::stod(c.lastCheckpoint)) << "the double nearest its digits";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Counts, StepsOfACount,
    ::testing::Values(
        StepCase{"below_one", 0.5, "0", "0", true}, StepCase{"none_below_zero", -3, "0", "0", true},
        StepCase{"no_number", std::nan(""), "0", "0", true},
        StepCase{"beyond_every_number", std::numeric_limits<double>::infinity(), "0", "0", true},
        StepCase{"one", 1, "1", "0", true}, StepCase{"a_fraction", 2500.5, "2500", "2000", true},
        StepCase{"the_last_double_in_64_bits", 0x1p63 - 1024, "9223372036854774784", "9223372036854774000",
                 true},
        StepCase{"the_first_past_64_bits", 0x1p63, "9223372036854775808", "9223372036854775000", false},
        StepCase{"ten_to_the_20", 1e20, "100000000000000000000", "100000000000000000000", false},
        StepCase{"the_largest_double", std::numeric_limits<double>::max(),
                 "1797693134862315708145274237317043567980705675258449965989174768031572607800285"
                 "3876058955863276687817154045895351438246423432132688946418276846754670353751698"
                 "6049910576551282076245490090389328944075868508455133942304583236903222948165808"
                 "559332123348274797826204144723168738177180919299881250404026184124858368",
                 "1797693134862315708145274237317043567980705675258449965989174768031572607800285"
                 "3876058955863276687817154045895351438246423432132688946418276846754670353751698"
                 "6049910576551282076245490090389328944075868508455133942304583236903222948165808"
                 "559332123348274797826204144723168738177180919299881250404026184124858000",
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StepNumber, OrdersPastSixtyFourBitsToo)
{
    const StepNumber inBits(std::numeric_limits<std::int64_t>::max());
    const StepNumber past = StepNumber::lastOf(0x1p63);
    // These steps differ by one, yet as doubles both would be 2^63, so a comparison through
    // doubles would fail here.
    EXPECT_LT(inBits, past);
    EXPECT_LT(past.checkpointAtOrBelow(), past);
    EXPECT_LT(past, StepNumber::lastOf(0x1p64).checkpointAtOrBelow());
    // The cap replaces a larger step, even one past 64 bits, and leaves 999 as it is.
    EXPECT_EQ(past.atMost(1000), 1000);
    EXPECT_EQ(StepNumber(999).atMost(1000), 999);
}

}  // namespace
}  // namespace tandrel
