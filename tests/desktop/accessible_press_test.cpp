// SPDX-License-Identifier: MIT
// A screen reader presses, through AT-SPI, each button of the built programs that opens
// a modal dialog or a window: the press is answered at once, with the dialog open, and
// the reader is free to read it. A press answered only once its click had returned was
// held for as long as the dialog stayed open.
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <cstdio>
#include <functional>
#include <optional>

#include "tests/desktop/desktop_program.h"
#include "tests/desktop/screen_reader.h"
#include "tests/support/print_qstring.h"

namespace tandrel::testing {
namespace {

const QString kHelp = QStringLiteral("Ayuda y documentación");
// Generous for one call and its answer on a busy machine; a press held by its dialog
// would not be answered at all while the dialog is open.
constexpr qint64 kAnswerBoundMs = 500;

// Presses the button as a reader does: whether the answer came, and in how long.
struct Press {
    bool answered;
    qint64 milliseconds;
};

Press pressButton(ScreenReader& reader, const Accessible& button)
{
    QElapsedTimer clock;
    clock.start();
    const bool answered = reader.doAction(button, QStringLiteral("Press"));
    return {answered, clock.elapsed()};
}

// "Ayuda" of the main window: the help window in its place.
bool openTheHelpWindow(DesktopProgram& program, ScreenReader& reader)
{
    const std::optional<Accessible> help =
        program.control(kMainCaption, kPushButton, QStringLiteral("Ayuda"));
    return help && pressButton(reader, *help).answered && program.waitForWindow(kHelp);
}

// The main window with the Leibniz method chosen by the keyboard and ten presses of
// "Iniciar el cálculo" one right after the other: the Leibniz window of the count 6.
bool openTheLeibnizWindow(DesktopProgram& program, ScreenReader& reader)
{
    const std::optional<Accessible> start =
        program.control(kMainCaption, kPushButton, QStringLiteral("Iniciar el cálculo"));
    // The window starts with the focus in the count box; the method list comes next.
    if (!start || !program.type({QStringLiteral("Tab"), QStringLiteral("Down")}))
        return false;
    for (int press = 0; press < 10; ++press)
        if (!pressButton(reader, *start).answered)
            return false;
    return program.waitForWindow(kLeibnizCaption);
}

// The chart of the ended run, from the approximation's menu by the keyboard.
bool openTheChart(DesktopProgram& program, ScreenReader& reader)
{
    if (!openTheLeibnizWindow(program, reader)
        || !program.control(kLeibnizCaption, kPushButton, QStringLiteral("Terminado...")))
        return false;
    const std::optional<Accessible> approximation =
        program.control(kLeibnizCaption, QStringLiteral("text"), QStringLiteral("Aproximación de Pi"));
    // Its last entry is "Ver la convergencia...".
    return approximation && reader.grabFocus(*approximation)
           && program.type({QStringLiteral("Menu"), QStringLiteral("Up"), QStringLiteral("Return")})
           && program.waitForWindow(kChartCaption);
}

// "Language...": its menu open.
bool openTheLanguageMenu(DesktopProgram& program, ScreenReader& reader)
{
    const std::optional<Accessible> language =
        program.control(kMainCaption, QStringLiteral("check box"), QStringLiteral("Language..."));
    if (!language || !pressButton(reader, *language).answered)
        return false;
    const std::optional<Accessible> english =
        program.control(kMainCaption, QStringLiteral("menu item"), QStringLiteral("Inglés / English"));
    return english && QTest::qWaitFor([&] { return reader.hasState(*english, kStateShowing); });
}

using Way = std::function<bool(DesktopProgram&, ScreenReader&)>;

struct PressCase {
    const char* name;
    const char* program;
    // From the main window as the program starts to the window of the button, if it is
    // another.
    Way way;
    QString window;
    QString button;
    // The caption of what the press opens.
    QString opens;
    QString role = kPushButton;
};

void PrintTo(const PressCase& c, std::ostream* out)
{
    *out << c.name;
}

class AccessiblePress : public ::testing::TestWithParam<PressCase> {
protected:
    void SetUp() override
    {
        if (QCoreApplication::instance() == nullptr)
            GTEST_SKIP() << "no private desktop: scripts/test runs these on one";
        ASSERT_TRUE(reader.connected()) << "the desktop session has no accessibility bus";
    }

    ScreenReader reader;
};

TEST_P(AccessiblePress, IsAnsweredAtOnceWithWhatItOpensOpen)
{
    DesktopProgram program(GetParam().program, reader);
    ASSERT_TRUE(program.waitForWindow(kMainCaption)) << "the program did not come to the accessibility bus";
    if (GetParam().way) {
        ASSERT_TRUE(GetParam().way(program, reader)) << "the way to the button's window failed";
    }
    const std::optional<Accessible> button =
        program.control(GetParam().window, GetParam().role, GetParam().button);
    ASSERT_TRUE(button.has_value()) << "no button " << GetParam().button.toStdString();
    const Press press = pressButton(reader, *button);
    std::printf("figure press of %s answered in %lld ms\n", GetParam().name,
                static_cast<long long>(press.milliseconds));
    EXPECT_TRUE(press.answered) << "no answer to the press";
    EXPECT_LT(press.milliseconds, kAnswerBoundMs);
    EXPECT_TRUE(program.waitForWindow(GetParam().opens))
        << "nothing named " << GetParam().opens.toStdString() << " opened";
}

INSTANTIATE_TEST_SUITE_P(
    ModalDialogsAndWindows, AccessiblePress,
    ::testing::Values(
        PressCase{"the_main_windows_Salir",
                  "Tandrel",
                  {},
                  kMainCaption,
                  QStringLiteral("Salir"),
                  QStringLiteral("Pregunta / Question")},
        PressCase{"Acerca_de",
                  "Tandrel",
                  {},
                  kMainCaption,
                  QStringLiteral("Acerca de..."),
                  QStringLiteral("Acerca de Tandrel")},
        PressCase{"Ayuda", "Tandrel", {}, kMainCaption, QStringLiteral("Ayuda"), kHelp},
        PressCase{"the_language_menus_English", "Tandrel", openTheLanguageMenu, kMainCaption,
                  QStringLiteral("Inglés / English"), QStringLiteral("Question"),
                  QStringLiteral("menu item")},
        PressCase{"the_helps_Copiar", "Tandrel", openTheHelpWindow, kHelp,
                  QStringLiteral("Copiar al portapapeles"), QStringLiteral("Suceso")},
        PressCase{"the_helps_Fuente", "Tandrel", openTheHelpWindow, kHelp, QStringLiteral("Fuente"),
                  QStringLiteral("Seleccionar un tipo de letra")},
        PressCase{"the_Leibniz_windows_Salir", "Tandrel", openTheLeibnizWindow, kLeibnizCaption,
                  QStringLiteral("Salir"), QStringLiteral("Pregunta")},
        PressCase{"Guardar_la_imagen", "Tandrel", openTheChart, kChartCaption,
                  QStringLiteral("Guardar la imagen..."), QStringLiteral("Guardar la imagen")},
        PressCase{"the_earlier_editions_Acerca_de",
                  "Tandrel_01",
                  {},
                  kMainCaption,
                  QStringLiteral("Acerca de..."),
                  QStringLiteral("Acerca de Tandrel")},
        PressCase{
            "the_earlier_editions_Ayuda", "Tandrel_01", {}, kMainCaption, QStringLiteral("Ayuda"), kHelp}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tandrel::testing
