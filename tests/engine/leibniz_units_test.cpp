// SPDX-License-Identifier: MIT
#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/leibniz_units.h"

namespace tandrel {
namespace {

constexpr double kUnit = 0x1p-53;

// One division and one addition or subtraction after the other.
double plainSum(double sum, std::int64_t first, std::int64_t last)
{
    for (std::int64_t k = first; k <= last; ++k) {
        const double term = 1.0 / static_cast<double>(2 * k - 1);
        sum = k % 2 == 0 ? sum - term : sum + term;
    }
    return sum;
}

std::optional<double> sumByUnits(double sum, std::int64_t first, std::int64_t last)
{
    if (!unitsHoldFrom(sum, first))
        return std::nullopt;
    std::vector<TiedStep> ties;
    const std::int64_t units = chunkUnits(first, last, ties);
    return addChunkUnits(sum, units, ties);
}

struct ChunkCase {
    const char* name;
    std::int64_t first;
    std::int64_t last;
};

// Steps where 2^53 / (2k - 1) lies halfway between two whole numbers.
constexpr std::int64_t kTie = 1203;
constexpr std::int64_t kNextTie = 1796;
constexpr std::int64_t kTwinTies = 131072;  // and 131073
constexpr std::int64_t kLateTie = 67108864;

// From both parities of a sum in the series' range, a tie goes one way from one and the
// other way from the other.
class ChunksByUnits : public ::testing::TestWithParam<ChunkCase> {};

TEST_P(ChunksByUnits, GiveTheInOrderSumBitForBit)
{
    const ChunkCase& c = GetParam();
    for (const double start :
         {0.7853981633974483, 0.7853981633974483 + kUnit, 0.6666666666666666, 0.6666666666666666 + kUnit}) {
        const std::optional<double> byUnits = sumByUnits(start, c.first, c.last);
        ASSERT_TRUE(byUnits.has_value()) << "from " << start;
        EXPECT_EQ(*byUnits, plainSum(start, c.first, c.last)) << "from " << start;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Chunks, ChunksByUnits,
    ::testing::Values(ChunkCase{"one_added_step", 1001, 1001}, ChunkCase{"one_step_taken_away", 1002, 1002},
                      ChunkCase{"a_checkpoints_chunk", 3001, 4000},
                      ChunkCase{"from_an_even_step_not_whole_rounds", 1002, 1998},
                      ChunkCase{"two_ties_inside", 1001, 2000}, ChunkCase{"tie_first", kTie, kTie + 999},
                      ChunkCase{"tie_last", kTie - 999, kTie}, ChunkCase{"tie_alone", kTie, kTie},
                      ChunkCase{"ties_first_and_last", kTie, kNextTie},
                      ChunkCase{"tie_taken_away_first", kNextTie, kNextTie + 999},
                      ChunkCase{"twin_ties_inside", kTwinTies - 500, kTwinTies + 499},
                      ChunkCase{"twin_ties_at_the_end", kTwinTies - 998, kTwinTies + 1},
                      ChunkCase{"twin_ties_at_the_start", kTwinTies, kTwinTies + 999},
                      ChunkCase{"late_tie", kLateTie - 400, kLateTie + 599},
                      ChunkCase{"a_million_steps_and_their_ties", 1001, 1'001'000},
                      ChunkCase{"denominators_near_2_to_the_41", (std::int64_t{1} << 40) - 500,
                                (std::int64_t{1} << 40) + 499},
                      ChunkCase{"the_last_steps_in_units", kLastStepInUnits - 999, kLastStepInUnits}),
    [](const auto& info) { return std::string(info.param.name); });

struct BinadeCase {
    const char* name;
    double start;
    std::int64_t first;
    std::int64_t last;
    bool byUnits;
};

class ChunksNearTheBinadesEnds : public ::testing::TestWithParam<BinadeCase> {};

TEST_P(ChunksNearTheBinadesEnds, AreSummedByUnitsOnlyStrictlyInside)
{
    const BinadeCase& c = GetParam();
    const std::optional<double> byUnits = sumByUnits(c.start, c.first, c.last);
    EXPECT_EQ(byUnits.has_value(), c.byUnits);
    if (byUnits) {
        EXPECT_EQ(*byUnits, plainSum(c.start, c.first, c.last));
    }
}

// One unit more than step k moves the sum by.
double firstStepBound(std::int64_t k)
{
    return std::floor(0x1p53 / static_cast<double>(2 * k - 1)) + 1;
}

INSTANTIATE_TEST_SUITE_P(
    Sums, ChunksNearTheBinadesEnds,
    ::testing::Values(
        // The run's first chunk starts from the first term, 1, above the binade.
        BinadeCase{"from_one", 1.0, 2, 1000, false}, BinadeCase{"from_one_half", 0.5, 1001, 2000, false},
        BinadeCase{"below_one_half", 0.25, 1001, 2000, false},
        // Taking 1/1999 away from just above one half ends below it, where the doubles
        // are twice as close.
        BinadeCase{"taken_away_to_below_one_half", 0.5 + 1000 * kUnit, 1000, 1999, false},
        BinadeCase{"taken_away_from_just_far_enough", 0.5 + (firstStepBound(1000) + 1) * kUnit, 1000, 1999,
                   true},
        BinadeCase{"added_from_just_above_one_half", 0.5 + kUnit, 1001, 2000, true},
        BinadeCase{"added_to_one", 1.0 - 1000 * kUnit, 1001, 2000, false},
        BinadeCase{"added_from_just_far_enough_below_one", 1.0 - (firstStepBound(1001) + 1) * kUnit, 1001,
                   2000, true},
        BinadeCase{"taken_away_from_just_below_one", 1.0 - kUnit, 1002, 2000, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct StepsCase {
    const char* name;
    std::int64_t first;
    std::int64_t last;
    bool tied;
};

// The units of each step on its own, rounded to nearest by the library.
std::int64_t unitsOneByOne(std::int64_t first, std::int64_t last)
{
    std::int64_t units = 0;
    for (std::int64_t k = first; k <= last; ++k) {
        const auto whole = static_cast<std::int64_t>(std::nearbyint(0x1p53 / static_cast<double>(2 * k - 1)));
        units += k % 2 == 1 ? whole : -whole;
    }
    return units;
}

// The form this processor takes, and the one for processors without wider divisions.
struct StepsForm {
    const char* name;
    StepUnits (*add)(std::int64_t first, std::int64_t last);
};

class StepsSideBySide : public ::testing::TestWithParam<std::tuple<StepsForm, StepsCase>> {};

TEST_P(StepsSideBySide, AddUpTheUnitsOfEachStepAndFlagTies)
{
    const auto& [form, c] = GetParam();
    const StepUnits units = form.add(c.first, c.last);
    EXPECT_EQ(units.tied, c.tied);
    if (!c.tied) {
        EXPECT_EQ(units.units, unitsOneByOne(c.first, c.last));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, StepsSideBySide,
    ::testing::Combine(
        ::testing::Values(StepsForm{"chosen", addStepUnits},
                          StepsForm{"on_any_processor", addStepUnitsOnAnyProcessor}),
        ::testing::Values(StepsCase{"none", 1001, 1000, false}, StepsCase{"one", 1001, 1001, false},
                          StepsCase{"fewer_than_a_round", 1002, 1008, false},
                          StepsCase{"one_round", 1001, 1008, false},
                          StepsCase{"from_an_even_step_with_a_tail", 1002, 1020, false},
                          StepsCase{"a_thousand_from_an_odd_step", 7001, 8000, false},
                          StepsCase{"a_million", 30'000'001, 31'000'000, false},
                          StepsCase{"the_last_in_units", kLastStepInUnits - 997, kLastStepInUnits, false},
                          StepsCase{"tie_inside_a_round", kTie - 2, kTie + 5, true},
                          StepsCase{"tie_at_the_even_head", kNextTie, kNextTie + 100, true},
                          StepsCase{"tie_at_the_tail", kTie - 100, kTie, true},
                          StepsCase{"twin_ties_at_the_head_and_in_a_round", kTwinTies, kTwinTies + 8, true})),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

}  // namespace
}  // namespace tandrel
