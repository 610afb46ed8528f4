// SPDX-License-Identifier: MIT
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

#include "toolkit/widgets/spin_text_box.h"
#include "toolkit/widgets/up_down_arrows.h"

namespace tandrel {
namespace {

// Arrows over 0 .. 1000 bound to a box, recording the order of the two changes.
class UpDownArrowsTest : public ::testing::Test {
protected:
    UpDownArrowsTest()
    {
        arrows.setBuddy(&box);
        arrows.setRange(0, 1000);
        // Both connections write to one list, so a test can tell which of the two changes came
        // first and that neither came twice.
        QObject::connect(&box, &QLineEdit::textChanged, [this] { changes.emplace_back("box"); });
        QObject::connect(&arrows, &UpDownArrows::changed, [this] { changes.emplace_back("arrows"); });
    }

    // The arrows are found by their object names, "up" and "down"; a name that matches no child
    // would give a null pointer here.
    void click(const char* arrow) { arrows.findChild<QToolButton*>(arrow)->click(); }

    // Declared before the arrows, so the box they are bound to is destroyed after them.
    QLineEdit box;
    UpDownArrows arrows;
    std::vector<std::string> changes;
};

TEST_F(UpDownArrowsTest, ABoxWithoutANumberLeavesThemWhereTheirLastClickPutThem)
{
    click("down");
    EXPECT_EQ(box.text(), "0") << "never clicked, they stand at the start of the range";
    box.setText("41");
    click("up");
    // The click before left the arrows at 42. "abc" gives no number to step from, so the next
    // click goes on from there to 43.
    box.setText("abc");
    click("up");
    EXPECT_EQ(box.text(), "43");
}

TEST_F(UpDownArrowsTest, TheUpAndDownKeysInTheBoxClickThem)
{
    box.setText("10");
    // The key goes straight to the box, which therefore needs neither to be shown nor to have the
    // focus; the arrows answer it through their tie to the box.
    QTest::keyClick(&box, Qt::Key_Up);
    QTest::keyClick(&box, Qt::Key_Up);
    EXPECT_EQ(box.text(), "12");
    QTest::keyClick(&box, Qt::Key_Down);
    EXPECT_EQ(box.text(), "11");
}

// A turn of the wheel by `angle` eighths of a degree, over `target`.
void turnWheel(QWidget& target, int angle, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The turn goes in as the vertical angle, with no pixel distance. One notch of a common wheel
    // is 120, that is 15 degrees.
    QWheelEvent event(QPointF(2, 2), QPointF(2, 2), QPoint(), QPoint(0, angle), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&target, &event);
}

using Act = std::function<void(QLineEdit& box, UpDownArrows& arrows)>;

// Makes the action now and runs it later on the box and arrows it is handed, so that a table row
// can say what to do before the fixture's controls come into play.
Act clickOn(const char* arrow)
{
    return [arrow](QLineEdit&, UpDownArrows& arrows) { arrows.findChild<QToolButton*>(arrow)->click(); };
}

Act key(Qt::Key pressed)
{
    return [pressed](QLineEdit& box, UpDownArrows&) { QTest::keyClick(&box, pressed); };
}

Act wheelOverTheBox(int angle, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return [angle, modifiers](QLineEdit& box, UpDownArrows&) { turnWheel(box, angle, modifiers); };
}

struct SpinCase {
    const char* name;
    const char* typed;
    Act act;
    // What the box then holds; the same as typed: nothing changed, and nothing was told.
    const char* written;
};

// Each step goes from the number in the box, within the range: at an end it changes
// nothing, and nothing is told.
TEST_F(UpDownArrowsTest, ClicksPageKeysAndTheWheelStepAsInASpinBox)
{
    // A comma marks the fraction and a dot groups thousands. Steps upward count from the whole
    // number below: 2,5 gives 2 + 1 = 3 for a click and 2 + 10 = 12 for PageUp. A result outside
    // the range stops at its end, so 995 + 10 gives 1000. Wheel turns add up to notches of 120:
    // 360 is three steps, 60 and 60 make one. The rows share one pair of arrows, so the single
    // half notch stands last, where what it leaves over cannot count in another row.
    const SpinCase cases[] = {
        {"up from a typed count", "6", clickOn("up"), "7"},
        {"down from a typed count", "6", clickOn("down"), "5"},
        {"up from a fraction goes to the next whole value", "2,5", clickOn("up"), "3"},
        {"down from a fraction goes to the whole value below", "2,5", clickOn("down"), "2"},
        {"a grouped count is a number", "1.000", clickOn("down"), "999"},
        {"up from below the range enters it at its start", "-5", clickOn("up"), "0"},
        {"down from above the range enters it at its end", "5000", clickOn("down"), "1000"},
        {"up to the end of the range", "999", clickOn("up"), "1000"},
        {"up at the end", "1000", clickOn("up"), "1000"},
        {"down at the start", "0", clickOn("down"), "0"},
        {"PageUp, ten steps", "6", key(Qt::Key_PageUp), "16"},
        {"PageDown, ten steps", "26", key(Qt::Key_PageDown), "16"},
        {"PageDown stops at the start of the range", "6", key(Qt::Key_PageDown), "0"},
        {"PageUp stops at the end of the range", "995", key(Qt::Key_PageUp), "1000"},
        {"PageUp from a fraction", "2,5", key(Qt::Key_PageUp), "12"},
        {"PageDown at the start", "0", key(Qt::Key_PageDown), "0"},
        {"a notch up over the box", "6", wheelOverTheBox(120), "7"},
        {"a notch down over the arrows", "6", [](QLineEdit&, UpDownArrows& a) { turnWheel(a, -120); }, "5"},
        {"three notches at once", "6", wheelOverTheBox(360), "9"},
        {"a notch with Ctrl, ten steps", "6", wheelOverTheBox(120, Qt::ControlModifier), "16"},
        {"the wheel stops at the start of the range", "1", wheelOverTheBox(-360), "0"},
        {"the wheel up at the end", "1000", wheelOverTheBox(120), "1000"},
        {"two half notches make one", "6",
         [](QLineEdit& b, UpDownArrows&) {
             turnWheel(b, 60);
             turnWheel(b, 60);
         },
         "7"},
        {"half a notch is not yet a step", "6", wheelOverTheBox(60), "6"},
    };
    for (const SpinCase& c : cases) {
        SCOPED_TRACE(c.name);
        box.setText(c.typed);
        // Filling the box is a change too and has just been recorded; it is cleared so that the
        // list holds what the action caused.
        changes.clear();
        c.act(box, arrows);
        EXPECT_EQ(box.text(), c.written);
        const bool stepped = box.text() != c.typed;
        // The box comes first: whoever hears from the arrows already finds the new number in the
        // box.
        const std::vector<std::string> told =
            stepped ? std::vector<std::string>{"box", "arrows"} : std::vector<std::string>();
        EXPECT_EQ(changes, told);
        if (stepped) {
            // The arrows write whole numbers without grouping, 1000 and not 1.000, so toInt() can
            // read them back.
            EXPECT_EQ(arrows.value(), box.text().toInt());
        }
    }
}

TEST_F(UpDownArrowsTest, BothArrowsAreTheSameSizeAndCoverTheControl)
{
    // Shown, so that a resize lays the arrows out at once.
    arrows.show();
    // An even height splits into two equal halves, 10 and 10 for 20; an odd one such as 19 does
    // not, and is where equal size and full cover are hard to have together.
    for (const int height : {19, 20}) {
        arrows.resize(17, height);
        const QRect up = arrows.findChild<QToolButton*>("up")->geometry();
        const QRect down = arrows.findChild<QToolButton*>("down")->geometry();
        EXPECT_EQ(up.size(), down.size()) << "height " << height;
        // united() gives the smallest rectangle around both arrows, so this checks that together
        // they reach all four edges of the control.
        EXPECT_EQ(up.united(down), arrows.rect()) << "height " << height;
        EXPECT_LT(up.top(), down.top()) << "height " << height;
    }
}

// A box with its arrows, as a reader meets the two: one spin button.
class SpinButtonTest : public ::testing::Test {
protected:
    SpinButtonTest()
    {
        box.setText(QStringLiteral("6"));
        arrows.setBuddy(&box);
        arrows.setRange(0, 1000);
    }

    // The interface is asked for at each use, so no test holds on to a pointer across changes to
    // the box.
    QAccessibleInterface& spin() { return *QAccessible::queryAccessibleInterface(&box); }
    double value() { return spin().valueInterface()->currentValue().toDouble(); }
    void act(const QString& action) { spin().actionInterface()->doAction(action); }

    // Declared first and so destroyed last: the box and the arrows are its children, and a window
    // that went before them would try to delete them itself.
    QWidget window;
    SpinTextBox box{&window};
    UpDownArrows arrows{&window};
};

TEST_F(SpinButtonTest, IsOneSpinButtonWithTheArrowsRangeAndTheBoxsNumber)
{
    // The role and both interfaces must be there before going on, because the lines below use them
    // without asking again.
    ASSERT_EQ(spin().role(), QAccessible::SpinBox);
    ASSERT_NE(spin().valueInterface(), nullptr);
    ASSERT_NE(spin().textInterface(), nullptr);
    EXPECT_EQ(spin().valueInterface()->minimumValue().toDouble(), 0.0);
    EXPECT_EQ(spin().valueInterface()->maximumValue().toDouble(), 1000.0);
    EXPECT_EQ(value(), 6.0);
    EXPECT_EQ(spin().textInterface()->text(0, 1), "6");
    QAccessibleInterface* parent = QAccessible::queryAccessibleInterface(&window);
    for (int i = 0; i < parent->childCount(); ++i)
        EXPECT_NE(parent->child(i)->object(), &arrows) << "the arrows are read in their box";

    act(QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(box.text(), "7");
    act(QAccessibleActionInterface::decreaseAction());
    act(QAccessibleActionInterface::decreaseAction());
    EXPECT_EQ(box.text(), "5");
    // 2000 is brought down to 1000, and the arrows now stand there; the last check in this test
    // relies on it.
    spin().valueInterface()->setCurrentValue(2000);
    EXPECT_EQ(box.text(), "1000") << "set within the range";
    box.setText(QStringLiteral("1.234,5"));
    // Reading does not hold the number to the range: 1234.5 is above the maximum of 1000 and is
    // still given as typed.
    EXPECT_EQ(value(), 1234.5) << "the number as the box reads it";
    box.setText(QStringLiteral("abc"));
    EXPECT_EQ(value(), 1000.0) << "no number: where the arrows stand";
}

TEST_F(SpinButtonTest, ItsTextIsTheBoxsToReadAndToEdit)
{
    QAccessibleEditableTextInterface* editable = spin().editableTextInterface();
    ASSERT_NE(editable, nullptr);
    // The end offset is not included, so 0 to 1 is the single "6". Offset 2 in the next edit is
    // then the end of "25", which makes 250.
    editable->replaceText(0, 1, QStringLiteral("25"));
    EXPECT_EQ(box.text(), "25");
    editable->insertText(2, QStringLiteral("0"));
    EXPECT_EQ(box.text(), "250");
    EXPECT_EQ(value(), 250.0);
    // The first argument is the number of the selection, and a line edit has just the one; 1 to 3
    // covers the "5" and the "0".
    spin().textInterface()->setSelection(0, 1, 3);
    EXPECT_EQ(box.selectedText(), "50");
    box.setReadOnly(true);
    // The interface was fetched while the box could still be edited, so the refusal has to come at
    // the time of the call.
    editable->deleteText(0, 3);
    EXPECT_EQ(box.text(), "250") << "a read-only box keeps its text";
}

}  // namespace
}  // namespace tandrel
