// SPDX-License-Identifier: MIT
// What the window manager makes of the windows: which of them the task bar leaves out,
// and a help window that another program makes too narrow.
#include <QApplication>
#include <QGuiApplication>
#include <QPushButton>
#include <QResizeEvent>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>
#include <xcb/xcb.h>

#include "tests/desktop/window_frame.h"
#include "tests/support/fakes.h"
#include "windows/about/about_window.h"
#include "windows/archimedes/archimedes_window.h"
#include "windows/help/help_window.h"
#include "windows/main/main_window.h"
#include "windows/main/ui_main_window.h"
#include "windows/program.h"

namespace tandrel::testing {
namespace {

template <class Reply>
using ReplyOf = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_connection_t* connection()
{
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

xcb_atom_t atom(const char* name)
{
    const ReplyOf<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(
            connection(), xcb_intern_atom(connection(), 0, static_cast<uint16_t>(std::strlen(name)), name),
            nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The states the window manager keeps for the window, as a pager or task bar reads them.
std::vector<xcb_atom_t> windowStates(const QWidget& window)
{
    const ReplyOf<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection(),
                               xcb_get_property(connection(), 0, static_cast<xcb_window_t>(window.winId()),
                                                atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 0, 1024),
                               nullptr),
        &std::free);
    if (!reply || reply->format != 32)
        return {};
    const auto* first = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    return {first, first + xcb_get_property_value_length(reply.get()) / sizeof(xcb_atom_t)};
}

bool inTaskBar(const QWidget& window)
{
    const std::vector<xcb_atom_t> states = windowStates(window);
    return std::find(states.begin(), states.end(), atom("_NET_WM_STATE_SKIP_TASKBAR")) == states.end();
}

// Waits until the window manager has framed the window.
void expectManaged(QWidget& window)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(QTest::qWaitFor([&window] { return framedByTheWindowManager(window); }))
        << "no window manager framed " << window.windowTitle().toStdString();
}

template <class Window>
Window* shown()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<Window*>(top); window && window->isVisible())
            return window;
    return nullptr;
}

// The program on fake services, its main window shown, on the private desktop only.
class WindowManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QCoreApplication::instance() == nullptr)
            GTEST_SKIP() << "no private desktop: scripts/test runs these on one";
        program.emplace(Edition::full(), fake.services);
        main = &program->showMainWindow();
    }

    FakeServices fake;
    std::optional<Program> program;
    MainWindow* main = nullptr;
};

TEST_F(WindowManagerTest, TheAboutAndArchimedesWindowsStayOutOfTheTaskBar)
{
    expectManaged(*main);
    EXPECT_TRUE(inTaskBar(*main));

    main->ui().aboutButton->click();
    auto* about = shown<AboutWindow>();
    ASSERT_NE(about, nullptr);
    expectManaged(*about);
    EXPECT_FALSE(inTaskBar(*about));
    about->close();

    for (int press = 0; press < 10; ++press)
        main->ui().startButton->click();
    auto* archimedes = shown<ArchimedesWindow>();
    ASSERT_NE(archimedes, nullptr);
    expectManaged(*archimedes);
    EXPECT_FALSE(inTaskBar(*archimedes));
    EXPECT_TRUE(inTaskBar(*main)) << "the main window stays in it";
}

// The narrowest width a window was resized to.
class NarrowestWidth final : public QObject {
public:
    explicit NarrowestWidth(QWidget& window) : width(window.width()) { window.installEventFilter(this); }
    int width;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            width = std::min(width, static_cast<QResizeEvent*>(event)->size().width());
        return QObject::eventFilter(watched, event);
    }
};

int widthOnTheServer(const QWidget& window)
{
    const ReplyOf<xcb_get_geometry_reply_t> reply(
        xcb_get_geometry_reply(
            connection(), xcb_get_geometry(connection(), static_cast<xcb_window_t>(window.winId())), nullptr),
        &std::free);
    return reply ? reply->width : 0;
}

TEST_F(WindowManagerTest, AHelpWindowAnotherProgramMakesNarrowerComesBackToItsWidth)
{
    main->ui().helpButton->click();
    auto* help = shown<HelpWindow>();
    ASSERT_NE(help, nullptr);
    expectManaged(*help);
    EXPECT_TRUE(inTaskBar(*help));
    const int designWidth = help->width();
    const NarrowestWidth narrowest(*help);
    // As xdotool windowsize does: a request to the window manager, which grants it.
    const uint32_t width = 300;
    xcb_configure_window(connection(), static_cast<xcb_window_t>(help->winId()), XCB_CONFIG_WINDOW_WIDTH,
                         &width);
    xcb_flush(connection());
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return narrowest.width == 300 && widthOnTheServer(*help) == designWidth;
    })) << "resized to "
        << narrowest.width << ", now " << widthOnTheServer(*help) << " on the server";
    EXPECT_EQ(help->width(), designWidth);
}

}  // namespace
}  // namespace tandrel::testing
