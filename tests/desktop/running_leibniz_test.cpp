// SPDX-License-Identifier: MIT
// The Leibniz window during a run, held back to last half a minute, on the desktop: a
// close from the window manager, its key or the frame's close box ends the program at
// once, keeping the earlier result, and a screen reader reads the window's texts as from
// an idle window. How long each took is printed as a figure.
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/desktop/screen_reader.h"
#include "tests/support/fakes.h"
#include "tests/support/temp_dir.h"
#include "windows/edition.h"
#include "windows/leibniz/leibniz_window.h"
#include "windows/leibniz/ui_leibniz_window.h"
#include "windows/program.h"

namespace tandrel::testing {
namespace {

const QString kTitle = QStringLiteral("Calculando decimales de PI - Algoritmo de Gottfried von Leibniz");
const std::string kEarlier = "el resultado anterior\r\n";

void printFigure(const char* what, double milliseconds, const char* target)
{
    std::printf("figure %s: %.1f ms (%s)\n", what, milliseconds, target);
    std::fflush(stdout);
}

class RunningLeibnizTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QCoreApplication::instance() == nullptr)
            GTEST_SKIP() << "no private desktop: scripts/test runs these on one";
        std::filesystem::create_directories(fake.drives.path() / "C");
        writeFile(resultPath(), kEarlier);
        fake.leibniz.pause = std::chrono::milliseconds(20);
        window = &program.showLeibnizWindow(QStringLiteral("1E17"));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        for (int tick = 0; tick < 5; ++tick)
            window->onCountdownTick();
        // Well into the run: a frame has shown a checkpoint past the countdown.
        ASSERT_TRUE(QTest::qWaitFor(
            [this] { return window->ui().stepBox->text().endsWith(QStringLiteral(" decimales de 1E17")); },
            10'000));
        ASSERT_TRUE(window->isRunning());
    }

    std::filesystem::path resultPath() const { return fake.drives.path() / "C" / "tandrel1.txt"; }

    FakeServices fake;
    Program program{Edition::full(), fake.services};
    LeibnizWindow* window = nullptr;
};

// A way the desktop asks a window to close: a command line for xdotool or wmctrl.
struct CloseCase {
    const char* name;
    QString program;
    QStringList arguments;
};

void PrintTo(const CloseCase& c, std::ostream* out)
{
    *out << c.name;
}

class RunningLeibnizClose : public RunningLeibnizTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(RunningLeibnizClose, EndsTheProgramAtOnceKeepingTheEarlierResult)
{
    QElapsedTimer clock;
    clock.start();
    ASSERT_EQ(QProcess::execute(GetParam().program, GetParam().arguments), 0);
    ASSERT_TRUE(QTest::qWaitFor([this] { return program.hasEnded(); }, 10'000));
    printFigure((std::string("Leibniz window closed during a run (") + GetParam().name
                 + "), to the end of the program")
                    .c_str(),
                static_cast<double>(clock.nsecsElapsed()) / 1e6, "target < 1000 ms");
    EXPECT_EQ(fileBytes(resultPath()), kEarlier);
    EXPECT_EQ(namesIn(fake.drives.path() / "C"), std::vector<std::string>{"tandrel1.txt"});
}

INSTANTIATE_TEST_SUITE_P(
    Gestures, RunningLeibnizClose,
    ::testing::Values(
        // As a task bar asks: the window manager sends the window its close.
        CloseCase{"the_window_managers_close",
                  QStringLiteral("wmctrl"),
                  {QStringLiteral("-F"), QStringLiteral("-c"), kTitle}},
        // The window manager's key, on the window with the focus.
        CloseCase{"alt_f4",
                  QStringLiteral("xdotool"),
                  {QStringLiteral("search"), QStringLiteral("--name"), kTitle,
                   QStringLiteral("windowactivate"), QStringLiteral("--sync"), QStringLiteral("key"),
                   QStringLiteral("alt+F4")}},
        // A click on the close box of the window's frame (IceWM names its frame's parts).
        CloseCase{"a_click_on_the_close_box",
                  QStringLiteral("xdotool"),
                  {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                   QStringLiteral("^Close$"), QStringLiteral("mousemove"), QStringLiteral("--window"),
                   QStringLiteral("%1"), QStringLiteral("4"), QStringLiteral("4"), QStringLiteral("click"),
                   QStringLiteral("1")}}),
    [](const auto& info) { return std::string(info.param.name); });

// Each object's role, name and, for a text box, its text, all through the tree.
std::vector<QString> walk(ScreenReader& reader, const Accessible& from)
{
    std::vector<QString> read;
    for (const Accessible& object : reader.descendants(from))
        read.push_back(reader.roleName(object) + QStringLiteral(": ") + reader.name(object)
                       + QStringLiteral(" ") + reader.text(object));
    return read;
}

TEST_F(RunningLeibnizTest, AScreenReaderWalksItsTextsDuringTheRun)
{
    ScreenReader reader;
    ASSERT_TRUE(reader.connected()) << "the desktop session has no accessibility bus";
    std::optional<Accessible> application;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (application = reader.application()).has_value(); }, 10'000));
    QElapsedTimer clock;
    clock.start();
    const std::vector<QString> read = walk(reader, *application);
    std::printf("figure objects read by the walk: %zu\n", read.size());
    printFigure("screen reader's walk over the running Leibniz window's texts",
                static_cast<double>(clock.nsecsElapsed()) / 1e6, "target < 300 ms");
    EXPECT_TRUE(window->isRunning()) << "the walk was made during the run";
    const auto hasRead = [&read](const QString& part) {
        return std::any_of(read.begin(), read.end(),
                           [&](const QString& line) { return line.contains(part); });
    };
    for (const char* part :
         {"Estado:", "Calculando decimales de Pi...", "Aproximación de Pi:", " decimales de 1E17",
          "Tiempo restante:", "POR FAVOR, NO ABORTE EL PROCESO...", "Salir"})
        EXPECT_TRUE(hasRead(QString::fromUtf8(part))) << part;
    program.end();
}

}  // namespace
}  // namespace tandrel::testing
