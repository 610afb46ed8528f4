// SPDX-License-Identifier: MIT
// A button's Press as assistive technology makes it: answered at once, then one click
// for each press, in order, as the pointer would make them.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "toolkit/widgets/toggle_button.h"

namespace tandrel {
namespace {

void press(QPushButton& button)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&button);
    ASSERT_NE(accessible, nullptr);
    ASSERT_NE(accessible->actionInterface(), nullptr);
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

void runPostedEvents()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

class ButtonAccessibilityTest : public ::testing::Test {
protected:
    ButtonAccessibilityTest()
    {
        for (QPushButton* button : {&first, &second, static_cast<QPushButton*>(&toggle)}) {
            QObject::connect(button, &QPushButton::clicked, button,
                             [this, button] { clicked += button->text().toStdString(); });
        }
        first.setText(QStringLiteral("a"));
        second.setText(QStringLiteral("b"));
        toggle.setText(QStringLiteral("t"));
    }

    QWidget window;
    QPushButton first{&window};
    QPushButton second{&window};
    ToggleButton toggle{&window};
    std::string clicked;
};

TEST_F(ButtonAccessibilityTest, EachPressIsOneClickInOrderOnceTheActionHasReturned)
{
    for (QPushButton* button : {&first, &second, &first, static_cast<QPushButton*>(&toggle), &first})
        press(*button);
    EXPECT_EQ(clicked, "") << "no click inside the action";
    EXPECT_FALSE(first.isDown());
    runPostedEvents();
    EXPECT_EQ(clicked, "abata");
    EXPECT_TRUE(toggle.isChecked()) << "the toggle's press flipped it";
}

TEST_F(ButtonAccessibilityTest, APressIsDroppedWhenItsButtonIsDisabledOrGoneBeforeTheClick)
{
    press(first);
    press(second);
    first.setEnabled(false);
    auto doomed = std::make_unique<QPushButton>(QStringLiteral("c"), &window);
    QObject::connect(doomed.get(), &QPushButton::clicked, [this] { clicked += "c"; });
    press(*doomed);
    doomed.reset();
    runPostedEvents();
    EXPECT_EQ(clicked, "b");
}

// A click that opens a modal dialog runs the dialog's loop: the press was answered
// before it. Behind the dialog the window takes no press, as it takes no pointer click;
// the dialog's own buttons do.
TEST_F(ButtonAccessibilityTest, APressWhoseClickOpensAModalDialogHasReturnedBeforeIt)
{
    QPointer<QDialog> shown;
    QObject::connect(&first, &QPushButton::clicked, &first, [&] {
        QDialog dialog(&window);
        QPushButton close(QStringLiteral("x"), &dialog);
        QObject::connect(&close, &QPushButton::clicked, &dialog, &QDialog::accept);
        shown = &dialog;
        // Once the dialog's loop runs: a press on the window behind it, then the dialog's.
        QTimer::singleShot(0, &dialog, [&] {
            press(second);
            press(close);
        });
        dialog.exec();
    });
    press(first);
    EXPECT_EQ(clicked, "");
    runPostedEvents();
    EXPECT_TRUE(shown.isNull()) << "the dialog's own button closed it";
    EXPECT_EQ(clicked, "a") << "the press behind the dialog was dropped";
    press(second);
    runPostedEvents();
    EXPECT_EQ(clicked, "ab") << "the window takes presses again";
}

}  // namespace
}  // namespace tandrel
