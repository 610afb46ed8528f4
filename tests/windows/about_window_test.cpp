// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "tests/support/program_fixture.h"
#include "tests/windows/widget_text.h"
#include "windows/about/about_window.h"
#include "windows/about/ui_about_window.h"
#include "windows/main/main_window.h"
#include "windows/main/ui_main_window.h"

namespace tandrel::testing {
namespace {

// Checks the About window's designed layout, its scrolling credits, its painting, and how it opens
// over the main window and closes. Positions are compared in twips, 15 to a pixel, the unit the
// design values use. open() stores the window that the other helpers read, so it must come first;
// one test stores a window of its own instead. Steps of the credits are made by calling the
// timer's slot directly, so a test can place the panel exactly without waiting for the timer.
class AboutWindowTest : public ProgramTest {
protected:
    // The program keeps the window and destroys it once it is closed. The stored pointer is stale
    // from then on, until the next open().
    AboutWindow& open()
    {
        window = &program.showAboutWindow();
        return *window;
    }
    Ui::AboutWindow& ui() { return window->ui(); }
    // The panel's top edge within the window. It starts at 1080 twips, 72 pixels down, and goes
    // negative as the credits leave at the top.
    int top() { return geometryInTwips(ui().creditsPanel).top(); }
    // One call moves the credits up by 15 twips, one pixel.
    void tick(int times)
    {
        for (int i = 0; i < times; ++i)
            window->onScrollTick();
    }
    // Looked up by object name and dereferenced unchecked, so the timer must keep the name
    // "scrollTimer".
    QTimer& timer1() { return *window->findChild<QTimer*>("scrollTimer"); }
    // A click on the credits panel where no label or picture stands.
    void clickPanel() { QTest::mouseClick(ui().creditsPanel, Qt::LeftButton, {}, QPoint(4, 150)); }
    // The colour on screen at a point of the window, in pixels.
    QColor shown(QPoint at) { return window->grab().toImage().pixelColor(at); }

    AboutWindow* window = nullptr;
};

struct PlaceCase {
    const char* name;
    QRect twips;
    QString text;
};

TEST_F(AboutWindowTest, OpensInItsDesignedState)
{
    open();
    EXPECT_EQ(window->windowTitle(), "Acerca de Tandrel");
    // 431 by 104 pixels. With the minimum equal to the maximum, the next check, the window cannot
    // be resized.
    EXPECT_EQ(window->size(), QSize(6465 / 15, 1560 / 15));
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(window->windowIcon().isNull());

    // Places are relative to the parent: the close button's top of 0 is the top of the button
    // panel, and the labels and pictures are placed on the credits panel, which itself starts 1080
    // twips down.
    const PlaceCase places[] = {
        {"buttonPanel", {0, 1185, 6465, 375}, ""},
        {"closeButton", {2640, 0, 1215, 375}, "Cerrar"},
        {"creditsPanel", {120, 1080, 6255, 4575}, ""},
        {"titleLabel", {600, 240, 5415, 495}, "Acerca de Tandrel"},
        {"leftIcon", {840, 240, 480, 480}, ""},
        {"rightIcon", {5160, 240, 480, 480}, ""},
        {"authorLabel", {360, 1080, 5415, 495}, "El equipo de Tandrel"},
        {"websiteLabel", {360, 1800, 5415, 975}, "Website: https://tandrel.example.org"},
        {"emailLabel", {480, 3000, 5415, 975}, "E-mail: equipo@tandrel.example.org"},
        {"bottomIcon", {2880, 3960, 480, 480}, ""},
    };
    for (const PlaceCase& c : places) {
        SCOPED_TRACE(c.name);
        auto* control = window->findChild<QWidget*>(c.name);
        // Fatal, because the geometry is read through this pointer next.
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(geometryInTwips(control), c.twips);
        // A label that shows a picture has no text to compare, so a label with a pixmap is passed
        // over.
        if (auto* label = qobject_cast<QLabel*>(control); label && label->pixmap().isNull()) {
            EXPECT_EQ(label->text(), c.text);
        }
    }
    EXPECT_EQ(ui().closeButton->parentWidget(), ui().buttonPanel);

    for (QLabel* label : {ui().titleLabel, ui().authorLabel, ui().websiteLabel, ui().emailLabel}) {
        SCOPED_TRACE(label->objectName().toStdString());
        EXPECT_EQ(label->parentWidget(), ui().creditsPanel);
        EXPECT_FALSE(label->autoFillBackground()) << "the gradient shows through";
        EXPECT_TRUE(label->alignment() & Qt::AlignHCenter);
        EXPECT_EQ(label->font().family(), "MS Sans Serif");
        EXPECT_TRUE(label->font().bold());
        EXPECT_EQ(label->font().pointSizeF(), label == ui().titleLabel ? 18.0 : 13.5);
    }
    for (QLabel* image : {ui().leftIcon, ui().rightIcon, ui().bottomIcon}) {
        EXPECT_EQ(image->parentWidget(), ui().creditsPanel);
        EXPECT_TRUE(image->hasScaledContents());
        EXPECT_FALSE(image->pixmap().isNull());
    }
    EXPECT_EQ(ui().closeButton->palette().color(QPalette::Button), QColor(255, 224, 192));
    // The footer stands over the credits that scroll behind it.
    EXPECT_EQ(window->childAt(20, 1200 / 15), ui().buttonPanel);
    // Ten milliseconds a step, and the scrolling runs from the moment the window opens.
    EXPECT_EQ(timer1().interval(), 10);
    EXPECT_TRUE(timer1().isActive());
}

TEST_F(AboutWindowTest, TheCreditsWrapOnlyOnceWhollyAboveTheWindow)
{
    open();
    ASSERT_EQ(top(), 1080);
    tick(1);
    EXPECT_EQ(top(), 1065);
    // 377 steps by now: 1080 - 377 * 15 = -4575. The panel is 4575 high, so its bottom edge lies
    // exactly on the window's top edge.
    tick(376);
    EXPECT_EQ(top(), -4575) << "equal to the negated height: no wrap yet";
    tick(1);
    // The wrap goes to the height with the title bar and borders, which depends on the window
    // system. It is therefore measured here and turned from pixels into twips.
    const int outerHeight = window->frameGeometry().height() * 15;
    EXPECT_GT(outerHeight, 1560) << "the frame the window system gave the window";
    EXPECT_EQ(top(), outerHeight);
    tick(1);
    EXPECT_EQ(top(), outerHeight - 15);
    EXPECT_EQ(geometryInTwips(ui().creditsPanel).left(), 120);
    EXPECT_EQ(geometryInTwips(ui().buttonPanel).top(), 1185) << "nothing else moves";
}

TEST_F(AboutWindowTest, WithoutAFrameYetTheCreditsWrapToTheDesignOuterHeight)
{
    // Never shown, so no window system has given it a frame. It is stored in the fixture for
    // tick() and top(), and lives only as long as this test's body.
    AboutWindow unframed(Edition::full());
    window = &unframed;
    // The same 378 steps that bring the first wrap in a shown window.
    tick(378);
    // 375 twips, or 25 pixels, more than the 1560 of the window's inside.
    EXPECT_EQ(top(), 1935);
}

TEST_F(AboutWindowTest, AClickOnThePanelPausesAndASecondResumesFromThere)
{
    open();
    tick(10);
    clickPanel();
    EXPECT_FALSE(timer1().isActive());
    // Ten steps of 15 twips below 1080. The pause itself must not move the panel, nor must the
    // second click.
    EXPECT_EQ(top(), 930);
    clickPanel();
    EXPECT_TRUE(timer1().isActive());
    EXPECT_EQ(top(), 930);
    tick(1);
    EXPECT_EQ(top(), 915);
}

TEST_F(AboutWindowTest, LabelsAndPicturesOnThePanelTakeNoClick)
{
    open();
    for (QWidget* child : {static_cast<QWidget*>(ui().authorLabel), static_cast<QWidget*>(ui().bottomIcon)}) {
        // Qt passes a mouse event that a child leaves unhandled on to its parent. A click on a
        // label that reached the panel this way would pause the credits, so the timer must still
        // be running.
        QTest::mouseClick(child, Qt::LeftButton);
        EXPECT_TRUE(timer1().isActive()) << child->objectName().toStdString();
    }
}

TEST_F(AboutWindowTest, ShowsModalOverTheMainWindow)
{
    MainWindow& main = program.showMainWindow();
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    // The call returns while the About window is still open, so the test can look at it and go on.
    main.ui().aboutButton->click();
    auto* about = qobject_cast<AboutWindow*>(QApplication::activeModalWidget());
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible());
    EXPECT_EQ(about->windowModality(), Qt::ApplicationModal);
    // The main window as transient parent is what makes the window system keep the About window
    // above it.
    EXPECT_EQ(about->windowHandle()->transientParent(), main.windowHandle());
    EXPECT_TRUE(main.isVisible());

    // A click on the main window's exit button goes nowhere while the About window is
    // open, and asks its question once it has closed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(about));
    // geometry() is relative to the button's parent, so this point serves as a window position
    // only while the button sits directly on the main window.
    const QPoint exitButton = main.ui().exitButton->geometry().center();
    // Sent to the window handle, not to the button: the click then passes through Qt's check for a
    // modal window. An event given straight to the widget would get round that check.
    QTest::mouseClick(main.windowHandle(), Qt::LeftButton, {}, exitButton);
    EXPECT_TRUE(fake.messages.shown.empty());
    about->ui().closeButton->click();
    settle();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // Set before the click, so that the question finds its answer waiting.
    fake.messages.answers = {MessageBoxAnswer::No};
    QTest::mouseClick(main.windowHandle(), Qt::LeftButton, {}, exitButton);
    EXPECT_EQ(fake.messages.shown.size(), 1u);
}

TEST_F(AboutWindowTest, CerrarClosesTheWindowAndEachOpeningStartsAfresh)
{
    program.showMainWindow();
    open();
    tick(20);
    clickPanel();
    // A QPointer turns null when its object is destroyed, so the check below tells a deleted
    // window from one that is merely hidden.
    const QPointer<AboutWindow> first(window);
    ui().closeButton->click();
    settle();
    EXPECT_TRUE(first.isNull());

    open();
    // The first window was left 20 steps up and paused. The second shows neither, as it is a new
    // object and not the old one shown again.
    EXPECT_EQ(top(), 1080);
    EXPECT_TRUE(timer1().isActive());
    EXPECT_EQ(shown(QPoint(2, 1185 / 15 + 4)), QColor(255, 205, 142));
}

TEST_F(AboutWindowTest, KeysCloseItAsAnyDialogsDo)
{
    program.showMainWindow();
    // The keypad's Enter is a key of its own in Qt and comes with the keypad modifier, so it is
    // tried apart from Return.
    const std::pair<const char*, QKeyCombination> keys[] = {
        {"Return", Qt::Key_Return},
        {"keypad Enter", Qt::KeypadModifier | Qt::Key_Enter},
        {"Space", Qt::Key_Space},
        {"Escape", Qt::Key_Escape},
    };
    for (const auto& [name, key] : keys) {
        SCOPED_TRACE(name);
        // A new window for each key, since the key before it has destroyed the last one.
        open();
        // A widget has the focus only in the active window, so the focus check would fail if made
        // before activation.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        ASSERT_EQ(QApplication::focusWidget(), ui().closeButton) << "\"Cerrar\" has the focus";
        const QPointer<AboutWindow> about(window);
        QTest::keyClick(ui().closeButton, key.key(), key.keyboardModifiers());
        settle();
        EXPECT_TRUE(about.isNull());
    }
}

TEST_F(AboutWindowTest, TheGradientsStayOnTheirSurfacesAndMoveWithThePanel)
{
    open();
    // In pixels: the window's first and seventh bands (750 twips down), the button panel's four
    // bands at its left, and the credits' first band just above the footer.
    const std::pair<QPoint, QColor> painted[] = {
        {{2, 2}, QColor(255, 205, 142)},       {{4, 55}, QColor(255, 248, 215)},
        {{2, 79 + 4}, QColor(255, 205, 142)},  {{2, 79 + 12}, QColor(255, 235, 193)},
        {{2, 79 + 20}, QColor(255, 255, 243)}, {{2, 79 + 24}, QColor(255, 255, 255)},
        {{20, 73}, QColor(255, 205, 142)},
    };
    const auto expectPainted = [&] {
        const QImage image = window->grab().toImage();
        for (const auto& [at, colour] : painted)
            EXPECT_EQ(image.pixelColor(at), colour) << at.x() << ", " << at.y();
    };
    expectPainted();
    // A second showing must paint the same picture; nothing may depend on the first paint.
    window->hide();
    window->show();
    expectPainted();

    // Twenty steps (300 twips) up, the credits' first band covers the window's seventh.
    tick(20);
    // The panel's top has gone from 72 to 52 pixels, so y = 55 is now in its first band. At x = 2,
    // left of the panel, the window's own band is unchanged: the gradient travels with the panel.
    EXPECT_EQ(shown(QPoint(20, 55)), QColor(255, 205, 142));
    EXPECT_EQ(shown(QPoint(2, 55)), QColor(255, 248, 215));
}

}  // namespace
}  // namespace tandrel::testing
