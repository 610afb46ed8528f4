// SPDX-License-Identifier: MIT
#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <string>

#include "runtime/text_to_number.h"

namespace tandrel {
namespace {

struct ConvertCase {
    const char* name;
    const char* text;
    double value;
};

class TextToNumberConverts : public ::testing::TestWithParam<ConvertCase> {};

TEST_P(TextToNumberConverts, ToItsValue)
{
    const auto number = textToNumber(GetParam().text);
    ASSERT_TRUE(number.has_value()) << '"' << GetParam().text << '"';
    EXPECT_EQ(*number, GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextToNumberConverts,
    ::testing::Values(
        ConvertCase{"plain", "6", 6}, ConvertCase{"blanks_around", " 100000 ", 100000},
        ConvertCase{"tabs_around", "\t42\t", 42}, ConvertCase{"decimal_comma", "2500,5", 2500.5},
        ConvertCase{"only_fraction", ",5", 0.5}, ConvertCase{"exponent", "1e3", 1000},
        ConvertCase{"exponent_with_fraction", "2,5E-4", 0.00025}, ConvertCase{"negative", "-6", -6},
        ConvertCase{"plus_sign", "+7", 7}, ConvertCase{"grouped", "100.000", 100000},
        ConvertCase{"grouped_twice", "1.000.000", 1e6},
        ConvertCase{"grouped_with_fraction", "1.234,5", 1234.5}, ConvertCase{"leading_zeros", "007", 7},
        ConvertCase{"largest_double", "1,7976931348623157E308", 1.7976931348623157e308},
        ConvertCase{"underflow_is_zero", "1e-400", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextToNumber, NegativeZeroIsZero)
{
    const auto number = textToNumber("-0");
    ASSERT_TRUE(number.has_value());
    EXPECT_EQ(*number, 0.0);
}

class TextToNumberRefuses : public ::testing::TestWithParam<const char*> {};

TEST_P(TextToNumberRefuses, TextThatIsNotANumber)
{
    EXPECT_FALSE(textToNumber(GetParam()).has_value()) << '"' << GetParam() << '"';
}

INSTANTIATE_TEST_SUITE_P(Cases, TextToNumberRefuses,
                         ::testing::Values("", "   ", "abc", "6x", "x6", "inf", "-inf", "nan", "infinity",
                                           "0x10", "1E400", "-1e400", "1.00", "1000.000", "1.0000", ".000",
                                           "5,", ",", "1e", "1e+", "--1", "+-1", "1,2,3", "1.000,5.5", "2.5",
                                           "6 6", "6\n", "1 000", "١٢"),
                         [](const auto& info) { return "text_" + std::to_string(info.index); });

TEST(TextToNumber, LongFractionUnderflowsToZero)
{
    EXPECT_EQ(textToNumber("0," + std::string(400, '0') + "1"), 0.0);
}

TEST(TextToNumber, HugeIntegerOverflows)
{
    EXPECT_FALSE(textToNumber(std::string(400, '9')).has_value());
    // append, not +: GCC 12 at -O2 warns falsely of array bounds in the + of a long string.
    EXPECT_FALSE(textToNumber(std::string(400, '9').append("e-1")).has_value());
}

// Values written with many digits on either side of the exponent: what counts is the
// value, whatever the length of the exponent or its leading zeros.
struct LongFormCase {
    const char* name;
    std::string text;
    std::optional<double> value;  // none: beyond a double, refused
};

void PrintTo(const LongFormCase& c, std::ostream* out)
{
    *out << c.name;
}

class TextToNumberLongForms : public ::testing::TestWithParam<LongFormCase> {};

TEST_P(TextToNumberLongForms, AreReadByTheirValue)
{
    EXPECT_EQ(textToNumber(GetParam().text), GetParam().value) << GetParam().text;
}

const std::string kOneAnd400Zeros = "1" + std::string(400, '0');
const std::string kTiny = "0," + std::string(400, '0') + "1";  // 10^-401

INSTANTIATE_TEST_SUITE_P(
    Cases, TextToNumberLongForms,
    ::testing::Values(
        LongFormCase{"huge_with_a_ten_digit_exponent", kOneAnd400Zeros + "e-0000000001", std::nullopt},
        LongFormCase{"huge_negative_with_a_ten_digit_exponent", "-" + kOneAnd400Zeros + "e-0000000001",
                     std::nullopt},
        LongFormCase{"huge_with_a_twenty_digit_exponent", kOneAnd400Zeros + "e-" + std::string(19, '0') + "2",
                     std::nullopt},
        LongFormCase{"huge_exponent_of_thirty_digits", "1e" + std::string(30, '9'), std::nullopt},
        LongFormCase{"brought_back_to_one_by_a_long_exponent",
                     kOneAnd400Zeros + "e-" + std::string(20, '0') + "400", 1.0},
        LongFormCase{"tiny_with_a_ten_digit_exponent", kTiny + "e+0000000001", 0.0},
        LongFormCase{"tiny_with_a_twenty_digit_exponent", kTiny + "e" + std::string(19, '0') + "2", 0.0},
        LongFormCase{"tiny_exponent_of_thirty_digits", "1e-" + std::string(30, '9'), 0.0},
        LongFormCase{"tiny_brought_back_to_one_by_a_long_exponent",
                     kTiny + "e+" + std::string(20, '0') + "401", 1.0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tandrel
