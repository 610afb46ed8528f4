// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "runtime/number_text.h"

namespace tandrel {
namespace {

struct NumberCase {
    const char* name;
    double value;
    const char* text;
};

class NumberTextTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberTextTest, WritesFifteenDigitsWithDecimalComma)
{
    EXPECT_EQ(numberText(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NumberTextTest,
    ::testing::Values(NumberCase{"whole", 4.0, "4"},
                      NumberCase{"kilobytes_of_six", 6.0 / 1024, "0,005859375"},
                      NumberCase{"negative", -6.0 / 1024, "-0,005859375"},
                      NumberCase{"rounded_to_fifteen", 2.0 / 3, "0,666666666666667"},
                      NumberCase{"trailing_zero_dropped", 3.04183961892940, "3,0418396189294"},
                      NumberCase{"small_exponent", -8.88178419700125e-16, "-8,88178419700125E-16"},
                      NumberCase{"smallest_plain", 0.0001, "0,0001"},
                      NumberCase{"first_exponent", 0.00001, "1E-05"},
                      NumberCase{"largest_plain", 123456789012345.0, "123456789012345"},
                      NumberCase{"large_exponent", 1e15, "1E+15"}, NumberCase{"zero", 0.0, "0"},
                      NumberCase{"negative_zero", -0.0, "0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NumberText, WholeStepCountsPrintInFull)
{
    EXPECT_EQ(numberText(std::int64_t{100000000}), "100000000");
    EXPECT_EQ(numberText(std::int64_t{1234567890123456789}), "1234567890123456789");
}

TEST(PrintedForm, PutsTheSignPlaceBeforeAndOneSpaceAfter)
{
    EXPECT_EQ(printedForm(4.0), " 4 ");
    EXPECT_EQ(printedForm(3.14059265383979), " 3,14059265383979 ");
    EXPECT_EQ(printedForm(-1.5), "-1,5 ");
}

}  // namespace
}  // namespace tandrel
