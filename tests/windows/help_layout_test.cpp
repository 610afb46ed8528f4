// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "windows/help/help_layout.h"

namespace tandrel {
namespace {

const std::vector<float> kDesignRow(6, 495);
const HelpLayoutDesign kFull{};
const HelpLayoutDesign kWithoutTitle{.textHeightReserve = 1800, .hasTitle = false};

struct LayoutCase {
    const char* name;
    float w, h;
    HelpLayoutDesign design;
    std::optional<float> textHeight;
    float textWidth;
    float rowTop;
    std::optional<float> titleWidth;
    int beeps;
};

void PrintTo(const LayoutCase& c, std::ostream* out)
{
    *out << c.name;
}

class HelpLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(HelpLayoutTest, LaysOutTheWindowFromItsOuterSize)
{
    const LayoutCase& c = GetParam();
    const HelpLayout layout = layOutHelpWindow(c.w, c.h, kDesignRow, c.design);
    EXPECT_EQ(layout.textHeight, c.textHeight);
    EXPECT_EQ(layout.textWidth, c.textWidth);
    EXPECT_EQ(layout.rowTops, std::vector<float>(6, c.rowTop));
    EXPECT_EQ(layout.titleWidth, c.titleWidth);
    EXPECT_EQ(layout.beeps, c.beeps);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, HelpLayoutTest,
    ::testing::Values(
        // 90 between the text box (960 + 5820) and the row; 210 between the row and
        // the inner bottom edge at 7575.
        LayoutCase{"DesignSize", 7710, 7980, kFull, 5820, 7350, 6870, 7350, 0},
        LayoutCase{"Wider", 9000, 7980, kFull, 5820, 8640, 6870, 8640, 0},
        LayoutCase{"Taller", 7710, 9000, kFull, 6840, 7350, 7890, 7350, 0},
        LayoutCase{"NarrowerThanTheDesign", 6000, 7980, kFull, 5820, 7350, 6870, 7350, 0},
        LayoutCase{"ExactlyTheLowestWithAText", 7710, 2160, kFull, 0, 7350, 1050, 7350, 0},
        LayoutCase{"LowerThanThat", 7710, 2145, kFull, std::nullopt, 7350, 1035, 7350, 2},
        LayoutCase{"SoLowTheRowGoesAboveTheTop", 7710, 600, kFull, std::nullopt, 7350, -510, 7350, 2},
        LayoutCase{"WithoutTitleAtDesignSize", 7710, 7980, kWithoutTitle, 6180, 7350, 6870, std::nullopt, 0},
        LayoutCase{"WithoutTitleBelow1800", 8000, 1700, kWithoutTitle, std::nullopt, 7640, 590, std::nullopt,
                   2}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST(HelpLayoutRowTest, EachControlMovesByTwiceItsOwnHeight)
{
    const HelpLayout layout = layOutHelpWindow(7710, 7980, {495, 300, 0}, kFull);
    EXPECT_EQ(layout.rowTops, (std::vector<float>{6870, 7260, 7860}));
}

}  // namespace
}  // namespace tandrel
