// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <tuple>
#include <vector>

#include "windows/about/about_window.h"
#include "windows/about/draw_gradient.h"

namespace tandrel::testing {
namespace {

struct Box {
    int x1, y1, x2, y2;
    QColor colour;
};

// Records what the gradient asks of a surface of the given inner size.
class RecordingSurface final : public DrawingSurface {
public:
    explicit RecordingSurface(double height, double width = 6465) : height_(height), width_(width) {}

    void setPersistentDrawing(bool on) override { persistence.push_back(on); }
    double innerHeight() const override { return height_; }
    double innerWidth() const override { return width_; }
    void fillBox(int x1, int y1, int x2, int y2, const QColor& colour) override
    {
        boxes.push_back({x1, y1, x2, y2, colour});
    }

    std::vector<bool> persistence;
    std::vector<Box> boxes;

private:
    double height_;
    double width_;
};

std::vector<int> tops(const RecordingSurface& surface)
{
    std::vector<int> result;
    for (const Box& box : surface.boxes)
        result.push_back(box.y1 + 1);
    return result;
}

std::vector<int> reds(const RecordingSurface& surface)
{
    std::vector<int> result;
    for (const Box& box : surface.boxes)
        result.push_back(box.colour.red());
    return result;
}

TEST(AboutGradient, PaintsTheFooterInFourBands)
{
    RecordingSurface footer(375);
    paintAboutGradient(footer);
    EXPECT_EQ(footer.persistence, std::vector<bool>{true});
    ASSERT_EQ(footer.boxes.size(), 4u);
    const Box expected[] = {
        {-1, -1, 6465, 125, QColor(255, 205, 142)},
        {-1, 124, 6465, 250, QColor(255, 235, 193)},
        {-1, 249, 6465, 375, QColor(255, 255, 243)},
        {-1, 374, 6465, 500, QColor(255, 255, 255)},
    };
    for (std::size_t i = 0; i < footer.boxes.size(); ++i) {
        SCOPED_TRACE(i);
        const Box& box = footer.boxes[i];
        EXPECT_EQ(std::tie(box.x1, box.y1, box.x2, box.y2),
                  std::tie(expected[i].x1, expected[i].y1, expected[i].x2, expected[i].y2));
        EXPECT_EQ(box.colour, expected[i].colour);
    }
}

struct SurfaceCase {
    const char* name;
    double height;
    double width;
    std::size_t bands;
    int greenWhiteAt;
    int blueWhiteAt;
};

TEST(AboutGradient, RunsFromWarmToWhiteOnTheCreditsAndTheWindow)
{
    const SurfaceCase cases[] = {
        {"creditsPanel", 4575, 6255, 37, 2625, 3500},
        {"window", 1560, 6465, 13, 875, 1250},
    };
    for (const SurfaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSurface surface(c.height, c.width);
        paintAboutGradient(surface);
        ASSERT_EQ(surface.boxes.size(), c.bands);
        EXPECT_EQ(surface.boxes.front().colour, QColor(255, 205, 142));
        EXPECT_EQ(surface.boxes.back().colour, QColor(Qt::white));
        int y = 0;
        for (const Box& box : surface.boxes) {
            EXPECT_EQ(std::tie(box.x1, box.y1, box.x2, box.y2),
                      std::make_tuple(-1, y - 1, static_cast<int>(c.width), y + 125))
                << y;
            EXPECT_EQ(box.colour.red(), 255) << y;
            EXPECT_EQ(box.colour.green() == 255, y >= c.greenWhiteAt) << y;
            EXPECT_EQ(box.colour.blue() == 255, y >= c.blueWhiteAt) << y;
            y += 125;
        }
    }
}

// One channel (red) through the arithmetic, green and blue held at 0.
struct ChannelCase {
    const char* name;
    std::int16_t start;
    std::int16_t stop;
    std::int16_t bandSize;
    double height;
    std::int16_t lastBand;
    std::int16_t divisor;
    std::vector<int> components;
};

TEST(Gradient, WorksEachChannelInTheRunTimesArithmetic)
{
    const ChannelCase cases[] = {
        // 1/6 a band: in single precision the tenth value is 1.4999999, in double 1.5.
        {"single_precision", 0, 2, 1, 12, 11, 1, {0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 2, 2}},
        {"ties_to_even", 100, 101, 1, 2, 3, 1, {100, 100, 101, 102}},
        {"divisor_truncates", 200, 200, 100, 300, 100, 7, {28, 28}},
        {"divisor_above_20_is_20", 200, 200, 100, 300, 100, 25, {10, 10}},
        {"divisor_20", 200, 200, 100, 300, 100, 20, {10, 10}},
        {"divisor_0_is_1", 200, 200, 100, 300, 100, 0, {200, 200}},
        {"negative_divisor_is_1", 200, 200, 100, 300, 100, -3, {200, 200}},
        {"division_truncates_toward_zero", -1, -1, 100, 300, 100, 2, {0, 0}},
        {"capped_not_wrapped", 300, 1000, 10, 300, 20, 1, {255, 255, 255}},
        {"product_overflow_keeps_start", 142, 294, 300, 1500, 900, 1, {142, 142, 142, 142}},
        {"zero_height_keeps_start", 40, 200, 100, 0, 200, 1, {40, 40, 40}},
        {"height_beyond_16_bits_keeps_start", 40, 200, 100, 40000, 200, 1, {40, 40, 40}},
        {"height_rounds_to_even", 0, 6, 1, 2.5, 2, 1, {0, 3, 6}},
    };
    for (const ChannelCase& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSurface surface(c.height);
        drawGradient(surface, {.red = c.start,
                               .stop = c.stop,
                               .bandSize = c.bandSize,
                               .lastBand = c.lastBand,
                               .redDivisor = c.divisor});
        EXPECT_EQ(reds(surface), c.components);
    }
}

TEST(Gradient, AnOverflowInOneChannelLeavesTheOthersGoing)
{
    // (294 - 142) x 300 does not fit 16 bits; (294 - 205) x 300 does.
    RecordingSurface surface(1500);
    drawGradient(surface,
                 {.red = 294, .green = 205, .blue = 142, .stop = 294, .bandSize = 300, .lastBand = 900});
    ASSERT_EQ(surface.boxes.size(), 4u);
    EXPECT_EQ(surface.boxes[0].colour, QColor(255, 205, 142));
    EXPECT_EQ(surface.boxes[3].colour, QColor(255, 255, 142));
}

struct BoxCase {
    const char* name;
    std::int16_t bandSize;
    std::int16_t firstBand;
    std::int16_t lastBand;
    std::int16_t bandDepthDivisor;
    std::vector<int> tops;
    std::vector<int> bottoms;
};

TEST(Gradient, PlacesTheBoxes)
{
    const BoxCase cases[] = {
        {"full_bands", 125, 0, 250, 1, {0, 125, 250}, {125, 250, 375}},
        {"half_bands", 125, 0, 250, 2, {0, 125, 250}, {62, 187, 312}},
        {"counting_down", -125, 250, 0, 1, {250, 125, 0}, {125, 0, -125}},
        {"depth_divisor_0_draws_nothing", 125, 0, 250, 0, {}, {}},
        {"band_size_0_draws_nothing", 0, 0, 250, 1, {}, {}},
        {"start_past_stop", 125, 300, 250, 1, {}, {}},
        // The last band's lower edge overflows and the counter cannot go on: it ends.
        {"counter_ends_at_16_bits", 1, 32764, 32767, 1, {32764, 32765, 32766}, {32765, 32766, 32767}},
        // The first box's upper edge overflows; that box alone is left out.
        {"upper_edge_overflow", 100, -32768, -32568, 1, {-32668, -32568}, {-32568, -32468}},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSurface surface(375, 600);
        drawGradient(surface, {.bandSize = c.bandSize,
                               .firstBand = c.firstBand,
                               .lastBand = c.lastBand,
                               .bandDepthDivisor = c.bandDepthDivisor});
        EXPECT_EQ(tops(surface), c.tops);
        std::vector<int> bottoms;
        for (const Box& box : surface.boxes) {
            EXPECT_EQ(box.x1, -1);
            EXPECT_EQ(box.x2, 600);
            bottoms.push_back(box.y2);
        }
        EXPECT_EQ(bottoms, c.bottoms);
        EXPECT_EQ(surface.persistence, std::vector<bool>{true});
    }
}

TEST(Gradient, ALeftOutBandStillMovesTheColoursOn)
{
    // Red from -30 by 10 a band: the negative colours are refused, the rest drawn in turn.
    RecordingSurface surface(100);
    drawGradient(surface, {.red = -30, .stop = 70, .bandSize = 10, .lastBand = 50});
    EXPECT_EQ(tops(surface), (std::vector<int>{30, 40, 50}));
    EXPECT_EQ(reds(surface), (std::vector<int>{0, 10, 20}));

    // The first band's box fails on its upper edge; the second has moved on one step.
    RecordingSurface edge(1000);
    drawGradient(edge, {.stop = 100, .bandSize = 100, .firstBand = -32768, .lastBand = -32568});
    EXPECT_EQ(reds(edge), (std::vector<int>{10, 20}));
}

TEST(Gradient, SwitchesPersistentDrawingAsAsked)
{
    RecordingSurface surface(375);
    drawGradient(surface, {.red = 501,
                           .green = 205,
                           .blue = 142,
                           .stop = 294,
                           .bandSize = 125,
                           .lastBand = 375,
                           .persistent = false});
    EXPECT_EQ(surface.persistence, std::vector<bool>{false});
    EXPECT_EQ(surface.boxes.size(), 4u);
}

TEST(Gradient, ASurfaceWiderThan16BitsCountsAsNoWidth)
{
    RecordingSurface surface(375, 70000);
    drawGradient(surface, {.bandSize = 125});
    ASSERT_EQ(surface.boxes.size(), 1u);
    EXPECT_EQ(surface.boxes.front().x2, 0);
}

}  // namespace
}  // namespace tandrel::testing
