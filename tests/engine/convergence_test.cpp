// SPDX-License-Identifier: MIT
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/convergence.h"
#include "engine/leibniz/run.h"
#include "engine/leibniz/series.h"
#include "runtime/number_text.h"
#include "tests/support/in_order_thousands.h"
#include "tests/support/test_threads.h"

namespace tandrel {
namespace {

using testing::kTestThreads;

std::vector<std::int64_t> termsOf(const std::vector<LeibnizApproximation>& lines)
{
    std::vector<std::int64_t> terms;
    for (const LeibnizApproximation& line : lines)
        terms.push_back(line.terms);
    return terms;
}

struct CountCase {
    const char* name;
    std::int64_t count;
    std::vector<std::int64_t> table;
};

void PrintTo(const CountCase& c, std::ostream* out)
{
    *out << c.name;
}

class ConvergenceOfACount : public ::testing::TestWithParam<CountCase> {};

TEST_P(ConvergenceOfACount, HasALineForEachPowerOfTenAndTheCountAndThePlainLoopsValuesEverywhere)
{
    const std::int64_t count = GetParam().count;
    const std::optional<Convergence> convergence = leibnizConvergence(count, kTestThreads);
    ASSERT_TRUE(convergence);
    EXPECT_EQ(convergence->count, count);
    EXPECT_EQ(termsOf(convergence->table), GetParam().table);

    ASSERT_FALSE(convergence->curve.empty());
    EXPECT_EQ(convergence->curve.front().terms, 1);
    EXPECT_EQ(convergence->curve.back().terms, count);
    std::int64_t before = 0;
    for (const std::vector<LeibnizApproximation>* lines : {&convergence->table, &convergence->curve})
        for (const LeibnizApproximation& line : *lines) {
            ASSERT_GE(line.terms, 1);
            ASSERT_LE(line.terms, count);
            ASSERT_EQ(line.pi.value, 4 * testing::inOrderSumAt(line.terms)) << line.terms << " terms";
        }
    for (const LeibnizApproximation& point : convergence->curve) {
        ASSERT_GT(point.terms, before) << "the curve goes forward";
        before = point.terms;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Counts, ConvergenceOfACount,
    ::testing::Values(CountCase{"one_term", 1, {1}}, CountCase{"short_of_ten", 9, {9}},
                      CountCase{"ten", 10, {10}}, CountCase{"past_ten", 11, {10, 11}},
                      CountCase{"a_thousand", 1000, {10, 100, 1000}},
                      CountCase{"between_powers_of_ten", 123457, {10, 100, 1000, 10000, 100000, 123457}},
                      CountCase{"a_million", 1'000'000, {10, 100, 1000, 10000, 100000, 1'000'000}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConvergenceTest, TheLargeCountsHaveTheInOrderSumsToo)
{
    const std::optional<Convergence> convergence = leibnizConvergence(10'000'000'000, kTestThreads);
    ASSERT_TRUE(convergence);
    ASSERT_EQ(convergence->table.size(), 10u);
    EXPECT_EQ(convergence->table[8].pi.value, 4 * testing::farInOrderSum(1'000'000'000));
    EXPECT_EQ(convergence->table[9].pi.value, 4 * testing::farInOrderSum(10'000'000'000));
}

// Past 2^52, where each value follows from the sum there, as far as the command line goes:
// a line for each power of ten up to 10^18, whose next would pass 64 bits, each the value
// of a run of that count.
TEST(ConvergenceTest, GoesAllTheWayToTheLargestCount)
{
    const std::optional<Convergence> convergence = leibnizConvergence(kLargestWholeCount, kTestThreads);
    ASSERT_TRUE(convergence);
    ASSERT_EQ(convergence->table.size(), 19u);
    EXPECT_EQ(convergence->table[17].terms, 1'000'000'000'000'000'000);
    EXPECT_EQ(convergence->table.back().terms, kLargestWholeCount);
    EXPECT_EQ(convergence->curve.back().terms, kLargestWholeCount);
    LeibnizProgress unseen;
    for (const LeibnizApproximation& line : convergence->table)
        EXPECT_EQ(line.pi.value, 4 * *sumLeibnizSeries(StepNumber(line.terms), unseen)) << line.terms;
    // By then the rounding of the sum, not the series, sets the error: it no longer
    // falls as 1/k.
    EXPECT_GT(std::abs(convergence->table.back().pi.error), 1e-12);
}

TEST(ConvergenceTest, StopsWhenAsked)
{
    EXPECT_FALSE(leibnizConvergence(1000, kTestThreads, [] { return true; }));
}

struct ApproximationCase {
    const char* name;
    double value;
    const char* error;
    int correctDecimals;
};

void PrintTo(const ApproximationCase& c, std::ostream* out)
{
    *out << c.name;
}

class PiApproximations : public ::testing::TestWithParam<ApproximationCase> {};

TEST_P(PiApproximations, HaveTheErrorOfTheirExactValueAndTheDecimalsTheyAreCorrectTo)
{
    const PiApproximation pi = approximationOfPi(GetParam().value);
    EXPECT_EQ(pi.value, GetParam().value);
    EXPECT_EQ(numberText(pi.error), GetParam().error);
    EXPECT_EQ(pi.correctDecimals, GetParam().correctDecimals);
}

// The errors to 15 digits from Pi = 3,14159265358979323846...
INSTANTIATE_TEST_SUITE_P(
    Values, PiApproximations,
    ::testing::Values(ApproximationCase{"one_term", 4, "0,858407346410207", 0},
                      ApproximationCase{"two_terms", 8.0 / 3.0, "-0,474925986923127", 0},
                      ApproximationCase{"within_half_a_unit", 3.0418396189294, "-0,0997530346603931", 0},
                      ApproximationCase{"within_half_a_tenth", 3.1, "-0,0415926535897932", 1},
                      ApproximationCase{"two_decimals", 3.14, "-0,00159265358979311", 2},
                      // Pi rounded to four decimals, though its fourth is not Pi's, nor its double's.
                      ApproximationCase{"rounded_pi", 3.1416, "7,34641020670967E-06", 4},
                      ApproximationCase{"the_double_nearest_pi", 3.141592653589793, "-1,22464679914735E-16",
                                        15},
                      ApproximationCase{"the_next_double", std::nextafter(3.141592653589793, 4.0),
                                        "3,21624529935327E-16", 15},
                      ApproximationCase{"above_the_units", 4.1415926535897932, "1", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConvergenceTest, ArchimedesBoundsHaveTheErrorsOfTheFractionsThemselves)
{
    const auto& bounds = archimedesBounds();
    EXPECT_EQ(bounds[0].name, "22/7");
    EXPECT_EQ(bounds[0].pi.value, 22.0 / 7.0);
    // 22/7 - Pi = 0,00126448926734961872...; the double nearest 22/7 is 6,3E-17 short.
    EXPECT_EQ(numberText(bounds[0].pi.error), "0,00126448926734962");
    EXPECT_EQ(bounds[0].pi.correctDecimals, 2);
    EXPECT_EQ(bounds[1].name, "223/71");
    // 223/71 - Pi = -0,00074758316725802721...
    EXPECT_EQ(numberText(bounds[1].pi.error), "-0,000747583167258027");
    EXPECT_EQ(bounds[1].pi.correctDecimals, 2);
}

struct CountTextCase {
    const char* name;
    double number;
    std::optional<std::int64_t> count;
};

void PrintTo(const CountTextCase& c, std::ostream* out)
{
    *out << c.name;
}

class WholeCounts : public ::testing::TestWithParam<CountTextCase> {};

TEST_P(WholeCounts, AreTheWholeNumbersFromOneToTheLargest)
{
    EXPECT_EQ(wholeCount(GetParam().number), GetParam().count);
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, WholeCounts,
    ::testing::Values(CountTextCase{"one", 1, 1}, CountTextCase{"zero", 0, std::nullopt},
                      CountTextCase{"negative", -10, std::nullopt},
                      CountTextCase{"fraction", 2.5, std::nullopt},
                      CountTextCase{"past_two_to_the_52", 4503599627370497.0, 4503599627370497},
                      CountTextCase{"largest", 0x1p61, kLargestWholeCount},
                      CountTextCase{"past_the_largest", std::nextafter(0x1p61, 0x1p62), std::nullopt},
                      CountTextCase{"infinite", std::numeric_limits<double>::infinity(), std::nullopt},
                      CountTextCase{"not_a_number", std::numeric_limits<double>::quiet_NaN(), std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tandrel
