// SPDX-License-Identifier: MIT
// What a screen reader reads of the windows through AT-SPI: the progress bars' values
// and ranges, and the news of a change; where every window's controls are on the screen.
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <xcb/xcb.h>

#include "tests/desktop/screen_reader.h"
#include "tests/desktop/window_frame.h"
#include "tests/support/fakes.h"
#include "tests/support/leibniz_runs.h"
#include "tests/support/print_qstring.h"
#include "windows/about/about_window.h"
#include "windows/about/ui_about_window.h"
#include "windows/archimedes/archimedes_window.h"
#include "windows/archimedes/ui_archimedes_window.h"
#include "windows/edition.h"
#include "windows/help/help_window.h"
#include "windows/help/ui_help_window.h"
#include "windows/leibniz/leibniz_window.h"
#include "windows/leibniz/ui_leibniz_window.h"
#include "windows/main/main_window.h"
#include "windows/main/ui_main_window.h"
#include "windows/program.h"

namespace tandrel::testing {
namespace {

const QString kProgressBar = QStringLiteral("progress bar");
const QString kValue = QStringLiteral("org.a11y.atspi.Value");

// A bar's value and range as AT-SPI gives them.
struct Reading {
    double value;
    double minimum;
    double maximum;
    bool operator==(const Reading&) const = default;
};

void PrintTo(const Reading& r, std::ostream* out)
{
    *out << r.value << " in " << r.minimum << " .. " << r.maximum;
}

class ScreenReaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QCoreApplication::instance() == nullptr)
            GTEST_SKIP() << "no private desktop: scripts/test runs these on one";
        ASSERT_TRUE(reader.connected()) << "the desktop session has no accessibility bus";
    }

    // The control of that role and name in a window on screen, as the reader finds it.
    Accessible control(QWidget& window, const QString& role, const QString& name)
    {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        std::optional<Accessible> found;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                const std::optional<Accessible> application = reader.application();
                found = application ? reader.find(*application, role, name) : std::nullopt;
                return found.has_value();
            },
            10000))
            << "no " << role.toStdString() << " \"" << name.toStdString() << "\" came to the registry";
        return found.value_or(Accessible{});
    }
    Accessible bar(QWidget& window, const QString& name) { return control(window, kProgressBar, name); }

    Reading read(const Accessible& bar)
    {
        return {reader.property(bar, kValue, QStringLiteral("CurrentValue")).toDouble(),
                reader.property(bar, kValue, QStringLiteral("MinimumValue")).toDouble(),
                reader.property(bar, kValue, QStringLiteral("MaximumValue")).toDouble()};
    }

    FakeServices fake;
    ScreenReader reader;
};

TEST_F(ScreenReaderTest, ReadsTheStartCountdownAndHearsEachPress)
{
    Program program(Edition::full(), fake.services);
    MainWindow& main = program.showMainWindow();
    const Accessible countdown = bar(main, QStringLiteral("Cuenta atrás del inicio"));
    EXPECT_EQ(read(countdown), (Reading{10, 0, 10}));

    reader.listen(QStringLiteral("object:property-change:accessible-value"));
    main.ui().startButton->click();
    EXPECT_TRUE(QTest::qWaitFor([&] {
        for (const HeardEvent& event : reader.heard())
            if (event.kind == "accessible-value" && event.source == countdown)
                return true;
        return false;
    })) << "the press was not heard";
    EXPECT_EQ(read(countdown), (Reading{9, 0, 10}));
}

// The count as one spin button, read and stepped through AT-SPI, and the main window
// read in the language it shows once the reader has chosen English from its menu.
TEST_F(ScreenReaderTest, ReadsTheMainWindowInTheLanguageItShows)
{
    Program program(Edition::full(), fake.services);
    MainWindow& main = program.showMainWindow();
    const Accessible count =
        control(main, QStringLiteral("spin box"), QStringLiteral("Nº de decimales para calcular"));
    EXPECT_EQ(read(count), (Reading{6, 0, 1e9}));
    EXPECT_TRUE(reader.doAction(count, QStringLiteral("Increase")));
    EXPECT_EQ(read(count), (Reading{7, 0, 1e9}));
    EXPECT_EQ(reader.text(count), "7");

    main.ui().languageButton->click();
    fake.messages.answers = {MessageBoxAnswer::Yes};
    EXPECT_TRUE(
        reader.doAction(control(main, QStringLiteral("menu item"), QStringLiteral("Inglés / English")),
                        QStringLiteral("Press")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return main.windowTitle() == "Tandrel"; }));
    const std::pair<const char*, const char*> english[] = {
        {"spin box", "# of decimal digits"},
        {"combo box", "Calculus method"},
        {"text", "Estimated size"},
        {"progress bar", "Start countdown"},
        {"frame", "Tandrel"},
    };
    for (const auto& [role, name] : english) {
        SCOPED_TRACE(name);
        control(main, QString::fromLatin1(role), QString::fromLatin1(name));
    }
}

struct RunCase {
    const char* name;
    std::function<std::unique_ptr<QWidget>(FakeServices&)> makeAndRun;
    Reading afterTheRun;
};

TEST_F(ScreenReaderTest, ReadsTheCalculationWindowsProgressAfterTheirRuns)
{
    const RunCase cases[] = {
        {"a Leibniz count beyond the int range",
         [](FakeServices& fake) {
             // Only the last of its three million checkpoints on screen.
             fake.pacer.due = false;
             auto window =
                 std::make_unique<LeibnizWindow>(Edition::full(), QStringLiteral("3000000000"), fake.leibniz,
                                                 fake.clock, fake.pacer, fake.files, fake.messages);
             window->show();
             EXPECT_TRUE(runToItsEnd(*window));
             return window;
         },
         {3e9, 0, 3e9}},
        {"the Archimedes steps",
         [](FakeServices& fake) {
             auto window = std::make_unique<ArchimedesWindow>(Edition::full(), fake.clock, fake.pacer,
                                                              fake.files, fake.messages);
             window->show();
             for (int tick = 0; tick < 4; ++tick)
                 window->onStartTimerTick();
             return window;
         },
         {10000, 0, 10001}},
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<QWidget> window = c.makeAndRun(fake);
        EXPECT_EQ(read(bar(*window, QStringLiteral("Progreso gráfico"))), c.afterTheRun);
    }
}

std::string shown(const QRect& r)
{
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x"
           + std::to_string(r.height());
}

// Where the control stands on the screen, as the X server has it: its window's place on
// the root window and the control's place in the window.
QRect placeOnTheServer(const QWidget& control)
{
    xcb_connection_t* connection =
        qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    const QWidget& window = *control.window();
    const std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> reply(
        xcb_translate_coordinates_reply(
            connection,
            xcb_translate_coordinates(connection, static_cast<xcb_window_t>(window.winId()),
                                      xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root, 0, 0),
            nullptr),
        &std::free);
    if (!reply)
        return {};
    return {QPoint(reply->dst_x, reply->dst_y) + control.mapTo(&window, QPoint(0, 0)), control.size()};
}

struct PlaceCase {
    const char* name;
    Edition edition;
    // Opens the window and gives the control read.
    std::function<QWidget&(Program&)> open;
    QString role;
    QString accessibleName;
};

TEST_F(ScreenReaderTest, EveryWindowTellsWhereItsControlsAreOnTheScreen)
{
    const auto helpFontButton = [](Program& p) -> QWidget& { return *p.showHelpWindow().ui().fontButton; };
    const PlaceCase cases[] = {
        {"main", Edition::full(), [](Program& p) -> QWidget& { return *p.showMainWindow().ui().helpButton; },
         "push button", "Ayuda"},
        {"Leibniz", Edition::full(),
         [](Program& p) -> QWidget& { return *p.showLeibnizWindow("10").ui().exitButton; }, "push button",
         "Salir"},
        {"Archimedes", Edition::full(),
         [](Program& p) -> QWidget& { return *p.showArchimedesWindow().ui().extraInformationBox; },
         "check box", "Mostrar información extra"},
        {"help", Edition::full(), helpFontButton, "push button", "Fuente"},
        {"earlier help", Edition::earlier(), helpFontButton, "push button", "Fuente"},
        {"About", Edition::full(),
         [](Program& p) -> QWidget& { return *p.showAboutWindow().ui().closeButton; }, "push button",
         "Cerrar"},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        Program program(c.edition, fake.services);
        // Each window opened from the main window, as the user opens it.
        program.showMainWindow();
        QWidget& shownControl = c.open(program);
        QWidget& window = *shownControl.window();
        const Accessible found = control(window, c.role, c.accessibleName);
        // Framed and placed by the window manager.
        ASSERT_TRUE(QTest::qWaitFor([&window] { return framedByTheWindowManager(window); }));
        QRect read;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            read = reader.screenExtents(found);
            return read == placeOnTheServer(shownControl);
        })) << "read at "
            << shown(read) << ", on the screen at " << shown(placeOnTheServer(shownControl));
    }
}

TEST_F(ScreenReaderTest, ReadsTheTopicTextAsItIsShown)
{
    using namespace std::string_literals;
    Program program(Edition::full(), fake.services);
    program.showMainWindow();
    HelpWindow& help = program.showHelpWindow();
    writeFile(fake.helpTopics.here.path() / "t_formulas.txt", "antes\0despu\xE9s\r\nfin"s);
    help.ui().formulasButton->click();
    const Accessible text = control(help, QStringLiteral("text"), QStringLiteral("Texto del tema"));
    // The box shows a box where the NUL stands, and everything after it.
    EXPECT_EQ(reader.text(text), QStringLiteral("antes\uFFFDdespués\nfin"));
}

}  // namespace
}  // namespace tandrel::testing
