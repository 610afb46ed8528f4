// SPDX-License-Identifier: MIT
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "windows/about/drawing_panel.h"

namespace tandrel::testing {
namespace {

class DrawingPanelTest : public ::testing::Test {
protected:
    DrawingPanelTest()
    {
        panel.resize(40, 20);
        QPalette background = panel.palette();
        background.setColor(QPalette::Window, Qt::gray);
        panel.setPalette(background);
    }
    QColor shown(int x, int y) { return panel.grab().toImage().pixelColor(x, y); }

    DrawingPanel panel;
};

TEST_F(DrawingPanelTest, SizesAreInTwips)
{
    EXPECT_EQ(panel.surface().innerWidth(), 600.0);
    EXPECT_EQ(panel.surface().innerHeight(), 300.0);
}

TEST_F(DrawingPanelTest, PersistentDrawingStaysAcrossRepaints)
{
    panel.surface().setPersistentDrawing(true);
    // Twips 150 to 299 are pixels 10 to 19, both corners included, in either order.
    panel.surface().fillBox(299, 0, 150, 149, Qt::red);
    EXPECT_EQ(shown(10, 0), QColor(Qt::red));
    EXPECT_EQ(shown(19, 9), QColor(Qt::red));
    EXPECT_EQ(shown(9, 5), QColor(Qt::gray));
    EXPECT_EQ(shown(20, 5), QColor(Qt::gray));
    EXPECT_EQ(shown(15, 10), QColor(Qt::gray));
    panel.show();
    panel.hide();
    panel.show();
    EXPECT_EQ(shown(15, 5), QColor(Qt::red));
}

TEST_F(DrawingPanelTest, DrawingWithPersistenceOffGoesAtTheNextRepaint)
{
    panel.surface().setPersistentDrawing(true);
    panel.surface().fillBox(0, 0, 599, 299, Qt::blue);
    panel.surface().setPersistentDrawing(false);
    panel.surface().fillBox(0, 0, 149, 149, Qt::red);
    EXPECT_EQ(shown(5, 5), QColor(Qt::red));
    EXPECT_EQ(shown(5, 5), QColor(Qt::blue));
}

TEST_F(DrawingPanelTest, AClickOnItsOwnAreaIsItsClick)
{
    QWidget child(&panel);
    child.setGeometry(20, 0, 20, 20);
    QSignalSpy clicks(&panel, &DrawingPanel::clicked);
    QTest::mouseClick(&panel, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks.count(), 1);
    QTest::mouseClick(&child, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(&panel, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks.count(), 1);
}

}  // namespace
}  // namespace tandrel::testing
