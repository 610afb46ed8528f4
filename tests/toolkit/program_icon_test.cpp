// SPDX-License-Identifier: MIT
#include <QFile>
#include <QWidget>
#include <gtest/gtest.h>

#include "tests/support/program_fixture.h"
#include "toolkit/pictures/program_icon.h"
#include "windows/about/about_window.h"
#include "windows/archimedes/archimedes_window.h"
#include "windows/edition.h"
#include "windows/help/help_window.h"
#include "windows/leibniz/leibniz_window.h"
#include "windows/main/main_window.h"

namespace tandrel::testing {
namespace {

// Checks the program's icon in three places: the pictures drawn for each size, the SVG among the
// resources, and the windows that carry it. The pictures are checked by two sample pixels, which
// tell the frame from the paper. The window tests build the program in one of two editions through
// their fixture; the same windows have an icon in one and none in the other.
TEST(ProgramIcon, ComesInEverySizeADesktopAsksFor)
{
    const QIcon icon = programIcon();
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        // QIcon also makes a pixmap by scaling down a larger one, so the size must be listed as
        // its own and not just come out right.
        EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size)));
        // The frame's ink in the corner, the paper inside it.
        const QImage image = icon.pixmap(QSize(size, size), 1.0).toImage();
        ASSERT_EQ(image.size(), QSize(size, size));
        EXPECT_EQ(image.pixelColor(0, 0), QColor(0x1E, 0x3A, 0x6E));
        // The point is three sixteenths in from the left and from the bottom: (3, 13) at size 16,
        // (48, 208) at size 256. Whole-number division keeps it on a pixel for sizes such as 22,
        // which gives (4, 18).
        EXPECT_EQ(image.pixelColor(size * 3 / 16, size - size * 3 / 16), QColor(0xFF, 0xF1, 0xDC));
    }
}

TEST(ProgramIcon, TheResourcesHoldItsSvgForTheDesktop)
{
    QFile svg(QStringLiteral(":/icons/tandrel.svg"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QByteArray text = svg.readAll();
    EXPECT_TRUE(text.startsWith("<?xml"));
    EXPECT_TRUE(text.contains("<svg xmlns=\"http://www.w3.org/2000/svg\""));
    EXPECT_EQ(text.count("<path "), 3);
}

class FullEditionWindows : public ProgramTest {};

class EarlierEditionWindows : public ProgramTest {
protected:
    // The edition is handed over at construction, so the program is already of that edition before
    // a test shows its first window.
    EarlierEditionWindows() : ProgramTest(Edition::earlier()) {}
};

TEST_F(FullEditionWindows, CarryTheProgramsIcon)
{
    EXPECT_FALSE(program.showMainWindow().windowIcon().isNull());
    EXPECT_FALSE(program.showLeibnizWindow("6").windowIcon().isNull());
    EXPECT_FALSE(program.showArchimedesWindow().windowIcon().isNull());
    EXPECT_FALSE(program.showHelpWindow().windowIcon().isNull());
    EXPECT_FALSE(program.showAboutWindow().windowIcon().isNull());
}

TEST_F(EarlierEditionWindows, CarryNoIcon)
{
    EXPECT_TRUE(program.showMainWindow().windowIcon().isNull());
    EXPECT_TRUE(program.showLeibnizWindow("6").windowIcon().isNull());
    EXPECT_TRUE(program.showArchimedesWindow().windowIcon().isNull());
    EXPECT_TRUE(program.showHelpWindow().windowIcon().isNull());
}

}  // namespace
}  // namespace tandrel::testing
