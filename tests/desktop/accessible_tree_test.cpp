// SPDX-License-Identifier: MIT
// The tree a screen reader walks, through AT-SPI, in every window of both editions and
// in the states that change it: each top-level window is read as a window, nothing in it
// as one, every control that takes the focus has a name, and what is never shown is not
// there to be found.
#include <QApplication>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/desktop/screen_reader.h"
#include "tests/support/fakes.h"
#include "tests/support/leibniz_runs.h"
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

// What a window manager and a reader take for a window.
bool readAsAWindow(const QString& role)
{
    // Role names are compared as exact text, so any other answer, the empty string roleName gives
    // for a reply without arguments included, does not count as a window.
    return role == QLatin1String("frame") || role == QLatin1String("dialog")
           || role == QLatin1String("alert");
}

// The faults a reader meets in the program's windows: one line each.
std::vector<std::string> faultsOfTheTree(ScreenReader& reader, const Accessible& application,
                                         const std::vector<QString>& neverThere)
{
    // Faults are gathered as text instead of asserted one by one, so a single run lists them all
    // and the test's comparison with an empty vector prints each.
    std::vector<std::string> faults;
    for (const Accessible& window : reader.children(application)) {
        const QString caption = reader.name(window);
        const QString role = reader.roleName(window);
        if (!readAsAWindow(role))
            faults.push_back("the window \"" + caption.toStdString() + "\" is read as " + role.toStdString());
        // The walk leaves out the window itself, which is why a frame met here is a fault, while
        // the window above had to be one of the three accepted roles.
        for (const Accessible& object : reader.descendants(window)) {
            const QString name = reader.name(object);
            const QString inside = reader.roleName(object);
            const std::string where = " in \"" + caption.toStdString() + "\"";
            if (inside == QLatin1String("frame"))
                faults.push_back("\"" + name.toStdString() + "\" is read as a window" + where);
            // The name is tested first, so the state is asked over the bus only for objects
            // without a name, one round trip less for each named one.
            if (name.isEmpty() && reader.hasState(object, kStateFocusable))
                faults.push_back("a " + inside.toStdString() + " that takes the focus has no name" + where);
            // Only a name equal to the absent one is a fault; a longer name that contains it is
            // not. An empty list turns this check off.
            for (const QString& absent : neverThere)
                if (name == absent)
                    faults.push_back("\"" + name.toStdString() + "\" can be found" + where);
        }
    }
    return faults;
}

// One parameter of the suite: how to reach a state, and what must be missing from the tree in it.
struct TreeCase {
    // Becomes the suffix of the test's name, so it has to be unique within the suite and made of
    // letters, digits and underscores only.
    const char* name;
    Edition edition;
    // Opens the windows and brings them to the state the tree is read in.
    std::function<void(Program&, FakeServices&)> open;
    // Names that must not be in any window's tree.
    std::vector<QString> neverThere;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TreeCase; without it a failure would print the parameter as raw bytes.
void PrintTo(const TreeCase& c, std::ostream* out)
{
    *out << c.name;
}

// Holds what has to outlive the Program. The Program itself is a local of the test body, since its
// edition comes from the parameter, and is gone before these members are.
class AccessibleTree : public ::testing::TestWithParam<TreeCase> {
protected:
    void SetUp() override
    {
        // The application object exists only when main found the desktop variable set. A skip in
        // SetUp, like a failed ASSERT there, keeps the test body from running.
        if (QCoreApplication::instance() == nullptr)
            GTEST_SKIP() << "no private desktop: scripts/test runs these on one";
        ASSERT_TRUE(reader.connected()) << "the desktop session has no accessibility bus";
    }

    FakeServices fake;
    ScreenReader reader;
};

// Brings the program to the case's state, waits until the visible windows are on the screen and
// the application is on the bus, then walks the whole tree once and expects no fault.
TEST_P(AccessibleTree, HasWindowsReadAsWindowsAndANameForEveryControlThatTakesTheFocus)
{
    Program program(GetParam().edition, fake.services);
    GetParam().open(program, fake);
    // The windows closed on the way go first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QWidgetList windows = QApplication::topLevelWidgets();
    // Each wait below runs the event loop, which may delete a window later in this list. A
    // QPointer turns null when that happens, so each entry is tested again just before its use.
    for (const QPointer<QWidget>& window : std::vector<QPointer<QWidget>>(windows.begin(), windows.end())) {
        if (window && window->isVisible()) {
            ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        }
    }
    std::optional<Accessible> application;
    // Called without a process id, the reader looks for this process's own application. The
    // assignment inside the condition keeps the result of the last poll for the lines below.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (application = reader.application()).has_value(); }, 10'000));
    EXPECT_EQ(faultsOfTheTree(reader, *application, GetParam().neverThere), std::vector<std::string>());
    program.end();
}

// Three cases list this as never there: those that bring up the Leibniz or the Archimedes window.
const QString kRunButton = QStringLiteral("Ejecutar el cálculo");

// A named function because two editions share it; the unused second parameter is there to fit the
// signature of TreeCase::open.
void openMain(Program& program, FakeServices&)
{
    program.showMainWindow();
}

INSTANTIATE_TEST_SUITE_P(
    Windows, AccessibleTree,
    ::testing::Values(
        TreeCase{"the_main_window", Edition::full(), openMain, {}},
        TreeCase{"the_earlier_editions_main_window", Edition::earlier(), openMain, {}},
        TreeCase{"the_Leibniz_window_counting_down",
                 Edition::full(),
                 [](Program& program, FakeServices&) {
                     // The main window is opened first, so the case also checks that its run
                     // button cannot be found once the Leibniz window is up.
                     program.showMainWindow();
                     // One tick is given here by a direct call; the tests of the running window
                     // give five to get into the run.
                     program.showLeibnizWindow(QStringLiteral("1000")).onCountdownTick();
                 },
                 {kRunButton}},
        TreeCase{"the_Archimedes_window_adding",
                 Edition::full(),
                 [](Program& program, FakeServices&) {
                     ArchimedesWindow& window = program.showArchimedesWindow();
                     window.ui().extraInformationBox->setChecked(true);
                     // The four ticks are direct calls, so the state reached does not hang on the
                     // pace of a real timer.
                     for (int tick = 0; tick < 4; ++tick)
                         window.onStartTimerTick();
                 },
                 {kRunButton}},
        TreeCase{"the_help_window",
                 Edition::full(),
                 [](Program& program, FakeServices&) { program.showHelpWindow().ui().ratesButton->click(); },
                 {}},
        TreeCase{"the_earlier_editions_help_over_its_main_window",
                 Edition::earlier(),
                 [](Program& program, FakeServices&) {
                     // With a second window opened over the first, the walk covers whatever
                     // windows the application lists, not just the newest.
                     program.showMainWindow();
                     program.showHelpWindow();
                 },
                 {}},
        TreeCase{"the_About_window_over_the_main_window",
                 Edition::full(),
                 [](Program& program, FakeServices&) {
                     program.showMainWindow();
                     program.showAboutWindow();
                 },
                 {}},
        TreeCase{"the_chart_over_the_ended_run",
                 Edition::full(),
                 [](Program& program, FakeServices&) {
                     // The run comes to its end before the chart is asked for, and both are given
                     // the same count, 2500.
                     EXPECT_TRUE(runToItsEnd(program.showLeibnizWindow(QStringLiteral("2500"))));
                     program.showConvergenceWindow(2500);
                 },
                 {kRunButton}}),
    [](const auto& info) { return std::string(info.param.name); });

// The approximation's menu from the keyboard, the keys coming through the X server: read
// in its window while it is open, and gone from there once Escape has closed it.
class ApproximationMenuKeys : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        if (QCoreApplication::instance() == nullptr)
            GTEST_SKIP() << "no private desktop: scripts/test runs these on one";
        ASSERT_TRUE(reader.connected()) << "the desktop session has no accessibility bus";
    }

    // Looks the entry up afresh from the application down on each call, so it can be polled while
    // the menu opens and closes. It is also false while the application is not on the bus.
    bool entryIsRead()
    {
        const std::optional<Accessible> application = reader.application();
        return application
               && reader.find(*application, QStringLiteral("menu item"),
                              QStringLiteral("Ver la convergencia..."));
    }

    FakeServices fake;
    ScreenReader reader;
};

// Ends a run, puts the focus in the approximation box, sends the key and then polls the tree,
// first for the entry's coming and after Escape for its going.
TEST_P(ApproximationMenuKeys, OpenTheMenuThatAReaderThenFindsInTheWindow)
{
    Program program(Edition::full(), fake.services);
    LeibnizWindow& window = program.showLeibnizWindow(QStringLiteral("2500"));
    ASSERT_TRUE(runToItsEnd(window));
    // xdotool sends its keys to whatever has the focus on the X server, so the window has to be
    // active, and the box focused in it, before the first key goes out.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.ui().approximationBox->setFocus();
    // QProcess::execute blocks this thread until xdotool has ended, so the window handles the key
    // only in the waits that follow. A true result says that xdotool succeeded, not that the key
    // had its effect.
    const auto key = [](const char* name) {
        return QProcess::execute(QStringLiteral("xdotool"),
                                 {QStringLiteral("key"), QString::fromLatin1(name)})
               == 0;
    };
    // Shows that the entry is absent beforehand, so that finding it later is owed to the key.
    ASSERT_FALSE(entryIsRead());
    ASSERT_TRUE(key(GetParam()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return entryIsRead(); })) << "no menu, or not in the tree";
    ASSERT_TRUE(key("Escape"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !entryIsRead(); }));
    program.end();
}

INSTANTIATE_TEST_SUITE_P(Keys, ApproximationMenuKeys, ::testing::Values("shift+F10", "Menu"),
                         [](const auto& info) {
                             // The plus sign of "shift+F10" is not allowed in a test name.
                             // Comparing with a std::string compares the characters, where two
                             // const char pointers would compare addresses.
                             return std::string(info.param == std::string("Menu") ? "Menu" : "shift_F10");
                         });

}  // namespace
}  // namespace tandrel::testing
