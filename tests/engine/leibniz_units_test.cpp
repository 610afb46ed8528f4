// SPDX-License-Identifier: MIT
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <vector>

#include "engine/leibniz/ties.h"
#include "engine/leibniz/units.h"
#include "tests/engine/term_runs.h"
#include "tests/support/in_order_thousands.h"

namespace tandrel {
namespace {

using testing::addTermsInOrder;
using testing::inOrderSum;
using testing::inOrderSumAt;
using testing::kThousandsTabled;
using testing::runEnd;
using testing::runStart;

constexpr double kUnit = 0x1p-53;
constexpr std::int64_t kTwoTo52 = std::int64_t{1} << 52;
constexpr auto kTwoTo54 = std::uint64_t{1} << 54;

// Whether the division puts step k's term in units halfway between two whole numbers.
bool dividesToAHalf(std::int64_t k)
{
    // The exact quotient is no half, as 2k - 1 is odd, but the double nearest to it can be. For k
    // = 2, 2^53 / 3 is 3002399751580330.67; doubles of that size are 0.5 apart, so it is held as
    // 3002399751580330.5 and counts as a tie.
    const double units = 0x1p53 / static_cast<double>(2 * k - 1);
    return units - std::floor(units) == 0.5;
}

bool isListedTie(std::int64_t k)
{
    // Binary search needs the table in rising order, which the comparison with a sorted list
    // further down confirms.
    return std::binary_search(kTiedSteps.begin(), kTiedSteps.end(), k);
}

TEST(TiedSteps, AreWhatTheDivisionsOfTheFirstStepsFindAndNoOthers)
{
    // Far enough to cover the early ties, at the cost of about 17 million divisions.
    constexpr std::int64_t kSearched = std::int64_t{1} << 24;
    std::vector<std::int64_t> found;
    for (std::int64_t k = 2; k <= kSearched; ++k)
        if (dividesToAHalf(k))
            found.push_back(k);
    std::vector<std::int64_t> listed;
    std::copy_if(kTiedSteps.begin(), kTiedSteps.end(), std::back_inserter(listed),
                 [](std::int64_t k) { return k <= kSearched; });
    EXPECT_EQ(found, listed);
}

// The prime factors of 2^54 - 1 and 2^54 + 1, and all the divisors they make.
std::vector<std::uint64_t> divisorsOf(const std::vector<std::uint64_t>& primes)
{
    std::vector<std::uint64_t> divisors = {1};
    for (std::size_t i = 0; i < primes.size();) {
        // One past the last prime equal to primes[i].
        const std::size_t end = std::find_if(primes.begin() + static_cast<std::ptrdiff_t>(i), primes.end(),
                                             [&](std::uint64_t p) { return p != primes[i]; })
                                - primes.begin();
        std::vector<std::uint64_t> more;
        for (const std::uint64_t divisor : divisors) {
            std::uint64_t power = 1;
            // Runs one time more than the group has primes, because the power 0 counts as well:
            // two threes give 1, 3 and 9.
            for (std::size_t times = i; times <= end; ++times, power *= primes[i])
                more.push_back(divisor * power);
        }
        divisors = more;
        i = end;
    }
    return divisors;
}

bool isPrime(std::uint64_t n)
{
    // Trial division up to the square root is quick here, as the largest factor tested is 279073.
    // For 0 and 1 the loop does not run and the return says no.
    for (std::uint64_t d = 2; d * d <= n; ++d)
        if (n % d == 0)
            return false;
    return n > 1;
}

TEST(TiedSteps, AreTheDivisorsOfTwoToThe54PlusAndMinusOne)
{
    const std::vector<std::uint64_t> belowPrimes = {3, 3, 3, 3, 7, 19, 73, 87211, 262657};
    const std::vector<std::uint64_t> abovePrimes = {5, 13, 37, 109, 246241, 279073};
    std::vector<std::int64_t> steps;
    for (const auto& [primes, product] :
         {std::pair{belowPrimes, kTwoTo54 - 1}, std::pair{abovePrimes, kTwoTo54 + 1}}) {
        std::uint64_t multiplied = 1;
        for (const std::uint64_t p : primes) {
            EXPECT_TRUE(isPrime(p)) << p;
            multiplied *= p;
        }
        EXPECT_TRUE(multiplied == product);
        for (const std::uint64_t d : divisorsOf(primes))
            if (d >= 3 && d < kTwoTo54 / 2)
                steps.push_back(static_cast<std::int64_t>((d + 1) / 2));
    }
    std::sort(steps.begin(), steps.end());
    EXPECT_EQ(steps, std::vector<std::int64_t>(kTiedSteps.begin(), kTiedSteps.end()));
    // Each of them, the largest too, divides to a half; no step beside one does.
    for (const std::int64_t k : kTiedSteps) {
        EXPECT_TRUE(dividesToAHalf(k)) << k;
        for (const std::int64_t neighbour : {k - 1, k + 1})
            EXPECT_EQ(dividesToAHalf(neighbour), isListedTie(neighbour)) << neighbour;
    }
}

// A tied value m's run ends on the tied step whose 2k - 1 is the cofactor of 2m - 1, or on
// the step before it: no stretch without a tied step holds the end of a tied value's run.
TEST(TiedSteps, EndTheRunOfEachTiedValueOrComeJustAfterItsEnd)
{
    for (const std::int64_t m : kTiedSteps) {
        SCOPED_TRACE(m);
        const auto denominator = static_cast<std::uint64_t>(2 * m - 1);
        const std::uint64_t product = (kTwoTo54 - 1) % denominator == 0 ? kTwoTo54 - 1 : kTwoTo54 + 1;
        const auto cofactorStep = static_cast<std::int64_t>((product / denominator + 1) / 2);
        EXPECT_TRUE(isListedTie(cofactorStep));
        const std::int64_t lastStep = termUnits(m);
        EXPECT_TRUE(lastStep == cofactorStep || lastStep == cofactorStep - 1) << lastStep;
    }
}

// Sums in the series' range with units of either parity: what decides a tie.
std::vector<double> startsAround(double sum)
{
    return {sum, std::nextafter(sum, 1.0), std::nextafter(std::nextafter(sum, 1.0), 1.0)};
}

std::int64_t unitsOf(double sum)
{
    // Dividing by a power of two is exact, and a sum from 0.5 to 1 is a whole number of units, so
    // the cast loses nothing.
    return static_cast<std::int64_t>(sum / kUnit);
}

struct TieCase {
    const char* name;
    std::int64_t k;
};

class Ties : public ::testing::TestWithParam<TieCase> {};

TEST_P(Ties, GoToTheEvenSumFromEitherParity)
{
    const std::int64_t k = GetParam().k;
    ASSERT_TRUE(isListedTie(k));
    // The in-order sum before the tie where the tests have it, else one like it.
    const double before = k <= kThousandsTabled ? inOrderSumAt(k - 1) : 0.7853981633974483;
    for (const double start : startsAround(before)) {
        SCOPED_TRACE(start);
        EXPECT_EQ(static_cast<double>(afterTie(unitsOf(start), k)) * kUnit, addTermsInOrder(start, k, k));
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, Ties,
                         ::testing::Values(TieCase{"the_second_step", 2}, TieCase{"added", 1203},
                                           TieCase{"taken_away", 1796}, TieCase{"first_twin", 131072},
                                           TieCase{"second_twin", 131073},
                                           TieCase{"first_twin_at_the_crossover", kRunsCrossover},
                                           TieCase{"second_twin_at_the_crossover", kRunsCrossover + 1},
                                           TieCase{"past_the_crossover", 74'463'260},
                                           TieCase{"the_last", kTiedSteps.back()}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both ends belong to the stretch; a last one below first makes it empty.
struct StretchCase {
    const char* name;
    std::int64_t first;
    std::int64_t last;
};

// A plain function pointer carries no default arguments, so the small functions below fix the
// third argument and give the forms one signature.
struct Form {
    const char* name;
    std::int64_t (*units)(std::int64_t, std::int64_t);
};

std::int64_t chosen(std::int64_t first, std::int64_t last)
{
    return stepsUnits(first, last);
}
std::int64_t oneByOne(std::int64_t first, std::int64_t last)
{
    return unitsOneByOne(first, last);
}
std::int64_t oneByOneOnAnyProcessor(std::int64_t first, std::int64_t last)
{
    // Names Divisions::Baseline where oneByOne leaves the argument out; both run the same cases
    // and must give the same units.
    return unitsOneByOne(first, last, Divisions::Baseline);
}
std::int64_t byRuns(std::int64_t first, std::int64_t last)
{
    return unitsByRuns(first, last);
}
std::int64_t byRunsOnAnyProcessor(std::int64_t first, std::int64_t last)
{
    return unitsByRuns(first, last, Divisions::Baseline);
}

class Stretches : public ::testing::TestWithParam<std::tuple<Form, StretchCase>> {};

// From any sum in the series' range, of either parity, a stretch without a tie adds in
// units what adding its terms one after the other gives.
TEST_P(Stretches, AddWhatTheTermsAddOneAfterTheOther)
{
    const Form& form = std::get<0>(GetParam());
    const StretchCase& c = std::get<1>(GetParam());
    ASSERT_TRUE(std::none_of(kTiedSteps.begin(), kTiedSteps.end(), [&](std::int64_t k) {
        return k >= c.first && k <= c.last;
    })) << "a stretch has no tie";
    const std::int64_t units = form.units(c.first, c.last);
    for (const double start : startsAround(0.7853981633974483)) {
        SCOPED_TRACE(start);
        EXPECT_EQ(start + static_cast<double>(units) * kUnit, addTermsInOrder(start, c.first, c.last));
    }
}

// By k^2 / 2^52 the runs here are 10^20 / (4.5 x 10^15), about 22000 steps. A case from the start
// of the run of m + 3 to the end of the run of m thus covers four whole runs, some 89000 steps.
constexpr std::int64_t kLongRun = 10'000'000'000;  // runs of about 22000 steps

// Odd steps are added and even ones taken away, so starts of both kinds appear. Steps 12 and 13
// are all that lies between the ties at 11 and 14, whose divisors 21 and 27 divide 2^54 - 1.
const StretchCase kEarlyStretches[] = {
    {"none", 1001, 1000},
    {"one_added", 1001, 1001},
    {"one_taken_away", 1002, 1002},
    {"between_two_early_ties", 12, 13},
    {"from_an_even_step_with_a_tail", 1002, 1020},
    {"between_ties_a_thousand_apart", 3544, 4854},
    {"up_to_the_crossover", kRunsCrossover - 999, kRunsCrossover - 1},
};

// Where the terms change slowly enough for runs: a division per value is affordable.
const StretchCase kRunStretches[] = {
    {"from_just_past_the_crossover", kRunsCrossover + 2, kRunsCrossover + 2000},
    {"runs_of_two_steps", 100'000'001, 100'001'000},
    {"inside_one_run", runStart(termUnits(kLongRun)) + 10, runEnd(termUnits(kLongRun)) - 10},
    {"ending_on_a_run_edge", kLongRun, runEnd(termUnits(kLongRun))},
    {"starting_on_a_run_edge", runStart(termUnits(kLongRun)), kLongRun + 1000},
    {"from_edge_to_edge", runStart(termUnits(kLongRun) + 3), runEnd(termUnits(kLongRun))},
    {"a_million_steps_of_long_runs", kLongRun, kLongRun + 999'999},
    {"the_last_steps_in_units", kTwoTo52 - 999'999, kTwoTo52},
};

std::string stretchName(const ::testing::TestParamInfo<std::tuple<Form, StretchCase>>& info)
{
    return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
}

// The list for early steps leaves out the forms by runs: there neighbouring terms differ by more
// than a unit, so many values have no step at all.
const Form kOneByOneForms[] = {
    {"chosen", chosen}, {"one_by_one", oneByOne}, {"one_by_one_on_any_processor", oneByOneOnAnyProcessor}};

INSTANTIATE_TEST_SUITE_P(EarlySteps, Stretches,
                         ::testing::Combine(::testing::ValuesIn(kOneByOneForms),
                                            ::testing::ValuesIn(kEarlyStretches)),
                         stretchName);

// Picks the shared forms by their index in kOneByOneForms, so that array must keep at least these
// three.
INSTANTIATE_TEST_SUITE_P(StepsInRuns, Stretches,
                         ::testing::Combine(::testing::Values(kOneByOneForms[0], kOneByOneForms[1],
                                                              kOneByOneForms[2], Form{"by_runs", byRuns},
                                                              Form{"by_runs_on_any_processor",
                                                                   byRunsOnAnyProcessor}),
                                            ::testing::ValuesIn(kRunStretches)),
                         stretchName);

class PastTheLastStepInUnits : public ::testing::TestWithParam<StretchCase> {};

// From a sum at 2^52 of either parity, the closed form gives at every step of a stretch
// what adding the terms one after the other gives, from its own sum before the stretch.
TEST_P(PastTheLastStepInUnits, TheClosedFormIsWhatTheTermsAddOneAfterTheOther)
{
    const StretchCase& c = GetParam();
    ASSERT_GT(c.first, kTwoTo52);
    for (const double atTwoTo52 : startsAround(0.7853981633974483)) {
        SCOPED_TRACE(atTwoTo52);
        const std::int64_t units = unitsOf(atTwoTo52);
        const auto closedForm = [&](std::int64_t k) {
            return k == kTwoTo52 ? atTwoTo52
                                 : static_cast<double>(unitsPastTheLastStepInUnits(units, k)) * kUnit;
        };
        double sum = closedForm(c.first - 1);
        for (std::int64_t k = c.first; k <= c.last; ++k) {
            sum = addTermsInOrder(sum, k, k);
            ASSERT_EQ(sum, closedForm(k)) << "step " << k;
        }
    }
}

constexpr std::int64_t kTwoTo53 = std::int64_t{1} << 53;

// A unit a step up to 2^53 - 1, the two half units at 2^53 and 2^53 + 1, and no change
// from there to the command line's largest count and to the last step whose 2k is in 64
// bits.
INSTANTIATE_TEST_SUITE_P(
    Steps, PastTheLastStepInUnits,
    ::testing::Values(StretchCase{"just_past_two_to_the_52", kTwoTo52 + 1, kTwoTo52 + 1'000'000},
                      StretchCase{"up_to_the_half_units", kTwoTo53 - 1'000'000, kTwoTo53 - 1},
                      StretchCase{"over_the_half_units", kTwoTo53 - 1000, kTwoTo53 + 1000},
                      StretchCase{"past_the_half_units", kTwoTo53 + 2, kTwoTo53 + 1'000'000},
                      StretchCase{"up_to_two_to_the_61", (std::int64_t{1} << 61) - 1'000'000,
                                  std::int64_t{1} << 61},
                      StretchCase{"just_short_of_two_to_the_62", (std::int64_t{1} << 62) - 1'000'000,
                                  (std::int64_t{1} << 62) - 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TermUnits, IsTheNearestWholeNumberOfUnitsOfEachTerm)
{
    for (const std::int64_t k :
         {std::int64_t{1}, std::int64_t{2}, std::int64_t{1000}, kRunsCrossover, kLongRun, kTwoTo52}) {
        const long double exact = 0x1p53L / static_cast<long double>(2 * k - 1);
        EXPECT_EQ(termUnits(k), static_cast<std::int64_t>(std::llround(exact))) << k;
    }
}

// Whether (2k - 1)(2m - 1) < 2^54, in 64 bits: the product is odd, so below 2^54 it is
// at most 2^54 - 1.
bool productBelowTwoToThe54(std::int64_t k, std::int64_t m)
{
    return static_cast<std::uint64_t>(2 * k - 1) <= (kTwoTo54 - 1) / static_cast<std::uint64_t>(2 * m - 1);
}

// R(k) >= m exactly when (2k - 1)(2m - 1) < 2^54, which is symmetric in k and m: the
// last step of value m is R(m). Values of every size, tied ones among them.
TEST(TermUnits, ReachAValueExactlyWhileTheProductOfTheDenominatorsIsBelowTwoToThe54)
{
    for (const std::int64_t m :
         {std::int64_t{2}, std::int64_t{3}, std::int64_t{1000}, std::int64_t{1203}, std::int64_t{393'215},
          termUnits(kLongRun), kRunsCrossover, kRunsCrossover + 1, kRunsCrossover + 2, kLongRun, kTwoTo52}) {
        SCOPED_TRACE(m);
        const std::int64_t lastStep = termUnits(m);
        for (const std::int64_t k : {lastStep - 1, lastStep, lastStep + 1}) {
            if (k >= 1 && k <= kTwoTo52) {
                EXPECT_EQ(termUnits(k) >= m, productBelowTwoToThe54(k, m)) << k;
            }
        }
        EXPECT_GE(termUnits(lastStep), m);
        if (lastStep < kTwoTo52) {
            EXPECT_LT(termUnits(lastStep + 1), m);
        }
    }
}

// Why the forms take no stretch with a tie: across one what the steps add depends on the
// parity of the sum before them, so that no number of units is right from sums of both
// parities (steps 1200 to 1205, tie at 1203). Settled at the tie, the stretches on either
// side of it are.
TEST(StretchesWithATie, AddWhatTheSumBeforeThemDecides)
{
    constexpr std::int64_t kFirst = 1200;
    constexpr std::int64_t kTie = 1203;
    constexpr std::int64_t kLast = 1205;
    ASSERT_TRUE(isListedTie(kTie));
    ASSERT_EQ(std::count_if(kTiedSteps.begin(), kTiedSteps.end(),
                            [](std::int64_t k) { return k >= kFirst && k <= kLast; }),
              1);
    const std::vector<double> starts = startsAround(inOrderSum(kFirst - 1));
    std::vector<std::int64_t> added;
    for (const double start : starts) {
        SCOPED_TRACE(start);
        const double plain = addTermsInOrder(start, kFirst, kLast);
        added.push_back(unitsOf(plain) - unitsOf(start));
        const std::int64_t settled =
            afterTie(unitsOf(start) + stepsUnits(kFirst, kTie - 1), kTie) + stepsUnits(kTie + 1, kLast);
        EXPECT_EQ(static_cast<double>(settled) * kUnit, plain);
    }
    EXPECT_NE(added[0], added[1]) << "from sums of either parity the steps add different units";
    EXPECT_EQ(std::abs(added[0] - added[1]), 1);
}

#ifndef NDEBUG
// A debug build stops at a stretch the forms cannot sum.
TEST(StretchesWithATieDeathTest, AreRefusedByTheFormsInADebugBuild)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(unitsOneByOne(1200, 1205), "isStretchOfUnits");
    EXPECT_DEATH(unitsByRuns(1200, 1205), "isStretchOfUnits");
    EXPECT_DEATH(stepsUnits(kRunsCrossover + 2, 74'463'260), "isStretchOfUnits");
    EXPECT_DEATH(afterTie(0, 1204), "binary_search");
}
#endif

}  // namespace
}  // namespace tandrel
