// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

#include "platform/toolkit/up_down_arrows.h"

namespace tandrel {
namespace {

// Arrows over 0 .. 1000 bound to a box, recording the order of the two changes.
class UpDownArrowsTest : public ::testing::Test {
protected:
    UpDownArrowsTest()
    {
        arrows.setBuddy(&box);
        arrows.setRange(0, 1000);
        QObject::connect(&box, &QLineEdit::textChanged, [this] { changes.emplace_back("box"); });
        QObject::connect(&arrows, &UpDownArrows::changed, [this] { changes.emplace_back("arrows"); });
    }

    void click(const char* arrow) { arrows.findChild<QToolButton*>(arrow)->click(); }

    QLineEdit box;
    UpDownArrows arrows;
    std::vector<std::string> changes;
};

struct StepCase {
    const char* name;
    const char* typed;
    const char* arrow;
    const char* written;
};

TEST_F(UpDownArrowsTest, StepFromTheNumberInTheBoxWithinTheRange)
{
    const StepCase cases[] = {
        {"up from a typed count", "6", "up", "7"},
        {"down from a typed count", "6", "down", "5"},
        {"up from a fraction goes to the next whole value", "2,5", "up", "3"},
        {"down from a fraction goes to the whole value below", "2,5", "down", "2"},
        {"a grouped count is a number", "1.000", "down", "999"},
        {"up from below the range enters it at its start", "-5", "up", "0"},
        {"down from above the range enters it at its end", "5000", "down", "1000"},
        {"up to the end of the range", "999", "up", "1000"},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        box.setText(c.typed);
        changes.clear();
        click(c.arrow);
        EXPECT_EQ(box.text(), c.written);
        EXPECT_EQ(arrows.value(), box.text().toInt());
        EXPECT_EQ(changes, (std::vector<std::string>{"box", "arrows"}));
    }
}

TEST_F(UpDownArrowsTest, ABoxWithoutANumberLeavesThemWhereTheirLastClickPutThem)
{
    click("down");
    EXPECT_EQ(box.text(), "0") << "never clicked, they stand at the start of the range";
    box.setText("41");
    click("up");
    box.setText("abc");
    click("up");
    EXPECT_EQ(box.text(), "43");
}

TEST_F(UpDownArrowsTest, AtAnEndOfTheRangeAClickChangesNothing)
{
    const StepCase cases[] = {
        {"up at the end", "1000", "up", "1000"},
        {"down at the start", "0", "down", "0"},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        box.setText(c.typed);
        changes.clear();
        click(c.arrow);
        EXPECT_EQ(box.text(), c.written);
        EXPECT_TRUE(changes.empty());
    }
}

TEST_F(UpDownArrowsTest, TheUpAndDownKeysInTheBoxClickThem)
{
    box.setText("10");
    QTest::keyClick(&box, Qt::Key_Up);
    QTest::keyClick(&box, Qt::Key_Up);
    EXPECT_EQ(box.text(), "12");
    QTest::keyClick(&box, Qt::Key_Down);
    EXPECT_EQ(box.text(), "11");
}

// A turn of the wheel by `angle` eighths of a degree, over `target`.
void turnWheel(QWidget& target, int angle, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWheelEvent event(QPointF(2, 2), QPointF(2, 2), QPoint(), QPoint(0, angle), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&target, &event);
}

struct SpinCase {
    const char* name;
    const char* typed;
    std::function<void(QLineEdit& box, UpDownArrows& arrows)> act;
    const char* written;
};

TEST_F(UpDownArrowsTest, PageKeysAndTheWheelStepAsInASpinBox)
{
    const SpinCase cases[] = {
        {"PageUp, ten steps", "6", [](QLineEdit& b, UpDownArrows&) { QTest::keyClick(&b, Qt::Key_PageUp); },
         "16"},
        {"PageDown, ten steps", "26",
         [](QLineEdit& b, UpDownArrows&) { QTest::keyClick(&b, Qt::Key_PageDown); }, "16"},
        {"PageDown stops at the start of the range", "6",
         [](QLineEdit& b, UpDownArrows&) { QTest::keyClick(&b, Qt::Key_PageDown); }, "0"},
        {"PageUp stops at the end of the range", "995",
         [](QLineEdit& b, UpDownArrows&) { QTest::keyClick(&b, Qt::Key_PageUp); }, "1000"},
        {"PageUp from a fraction", "2,5",
         [](QLineEdit& b, UpDownArrows&) { QTest::keyClick(&b, Qt::Key_PageUp); }, "12"},
        {"a notch up over the box", "6", [](QLineEdit& b, UpDownArrows&) { turnWheel(b, 120); }, "7"},
        {"a notch down over the arrows", "6", [](QLineEdit&, UpDownArrows& a) { turnWheel(a, -120); }, "5"},
        {"three notches at once", "6", [](QLineEdit& b, UpDownArrows&) { turnWheel(b, 360); }, "9"},
        {"a notch with Ctrl, ten steps", "6",
         [](QLineEdit& b, UpDownArrows&) { turnWheel(b, 120, Qt::ControlModifier); }, "16"},
        {"two half notches make one", "6",
         [](QLineEdit& b, UpDownArrows&) {
             turnWheel(b, 60);
             turnWheel(b, 60);
         },
         "7"},
        {"the wheel stops at the start of the range", "1",
         [](QLineEdit& b, UpDownArrows&) { turnWheel(b, -360); }, "0"},
    };
    for (const SpinCase& c : cases) {
        SCOPED_TRACE(c.name);
        box.setText(c.typed);
        changes.clear();
        c.act(box, arrows);
        EXPECT_EQ(box.text(), c.written);
        EXPECT_EQ(changes, (std::vector<std::string>{"box", "arrows"}));
    }
}

TEST_F(UpDownArrowsTest, LessThanANotchOrAStepPastTheEndChangesNothing)
{
    const SpinCase cases[] = {
        {"half a notch", "6", [](QLineEdit& b, UpDownArrows&) { turnWheel(b, 60); }, "6"},
        {"the wheel up at the end", "1000", [](QLineEdit& b, UpDownArrows&) { turnWheel(b, 120); }, "1000"},
        {"PageDown at the start", "0",
         [](QLineEdit& b, UpDownArrows&) { QTest::keyClick(&b, Qt::Key_PageDown); }, "0"},
    };
    for (const SpinCase& c : cases) {
        SCOPED_TRACE(c.name);
        box.setText(c.typed);
        changes.clear();
        c.act(box, arrows);
        EXPECT_EQ(box.text(), c.written);
        EXPECT_TRUE(changes.empty());
    }
}

TEST_F(UpDownArrowsTest, BothArrowsAreTheSameSizeAndCoverTheControl)
{
    // Shown, so that a resize lays the arrows out at once.
    arrows.show();
    for (const int height : {19, 20}) {
        arrows.resize(17, height);
        const QRect up = arrows.findChild<QToolButton*>("up")->geometry();
        const QRect down = arrows.findChild<QToolButton*>("down")->geometry();
        EXPECT_EQ(up.size(), down.size()) << "height " << height;
        EXPECT_EQ(up.united(down), arrows.rect()) << "height " << height;
        EXPECT_LT(up.top(), down.top()) << "height " << height;
    }
}

}  // namespace
}  // namespace tandrel
