// SPDX-License-Identifier: MIT
// A whole Leibniz run from the keyboard alone, the program run as a user runs it and the
// keys coming through the X server: the count typed, the method chosen, ten Returns, the
// chart from the approximation's menu and its values, the chart closed and the program
// left with Yes. What the keys did is read as a screen reader reads it.
#include <QApplication>
#include <QTest>
#include <filesystem>
#include <optional>

#include "tests/desktop/desktop_program.h"
#include "tests/desktop/screen_reader.h"
#include "tests/support/temp_dir.h"

namespace tandrel::testing {
namespace {

class KeyboardOnly : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QCoreApplication::instance() == nullptr)
            GTEST_SKIP() << "no private desktop: scripts/test runs these on one";
        ASSERT_TRUE(reader.connected()) << "the desktop session has no accessibility bus";
    }

    bool focused(const QString& window, const QString& role, const QString& name)
    {
        const std::optional<Accessible> control = program.control(window, role, name);
        return control && reader.hasState(*control, kStateFocused);
    }

    // Tab until the control has the focus, as a keyboard user goes round a window.
    bool tabTo(const QString& window, const QString& role, const QString& name)
    {
        const std::optional<Accessible> control = program.control(window, role, name);
        if (!control)
            return false;
        for (int tab = 0; tab < 20; ++tab) {
            if (QTest::qWaitFor([&] { return reader.hasState(*control, kStateFocused); }, 300))
                return true;
            if (!program.type({QStringLiteral("Tab")}))
                return false;
        }
        return false;
    }

    ScreenReader reader;
    DesktopProgram program{"Tandrel", reader};
};

TEST_F(KeyboardOnly, RunsLeibnizShowsTheChartAndItsValuesAndEndsWithYes)
{
    ASSERT_TRUE(program.waitForWindow(kMainCaption));
    // The window opens with the focus in the count box.
    ASSERT_TRUE(
        focused(kMainCaption, QStringLiteral("spin box"), QStringLiteral("Nº de decimales para calcular")));
    ASSERT_TRUE(
        program.type({QStringLiteral("ctrl+a"), QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("0"),
                      QStringLiteral("0"), QStringLiteral("Tab"), QStringLiteral("Down")}));
    ASSERT_TRUE(program.control(kMainCaption, QStringLiteral("label"),
                                QStringLiteral("Nº de iteraciones para calcular:")))
        << "the Leibniz method was chosen";
    for (int press = 0; press < 10; ++press)
        ASSERT_TRUE(program.type({QStringLiteral("Return")}));
    ASSERT_TRUE(program.waitForWindow(kLeibnizCaption));
    ASSERT_TRUE(program.waitUntilClosed(kMainCaption));
    ASSERT_TRUE(program.control(kLeibnizCaption, kPushButton, QStringLiteral("Terminado...")))
        << "the run did not end";
    const std::optional<Accessible> steps =
        program.control(kLeibnizCaption, QStringLiteral("text"), QStringLiteral("Iteraciones calculadas"));
    ASSERT_TRUE(steps);
    EXPECT_EQ(reader.text(*steps), "2000 decimales de 2500");

    // The approximation's menu by Shift+F10; its last entry opens the chart.
    ASSERT_TRUE(tabTo(kLeibnizCaption, QStringLiteral("text"), QStringLiteral("Aproximación de Pi")));
    ASSERT_TRUE(program.type({QStringLiteral("shift+F10")}));
    ASSERT_TRUE(program.control(kLeibnizCaption, QStringLiteral("menu item"),
                                QStringLiteral("Ver la convergencia...")));
    ASSERT_TRUE(program.type({QStringLiteral("Up"), QStringLiteral("Return")}));
    ASSERT_TRUE(program.waitForWindow(kChartCaption));
    ASSERT_TRUE(tabTo(kChartCaption, QStringLiteral("check box"), QStringLiteral("Ver los valores")));
    ASSERT_TRUE(program.type({QStringLiteral("space")}));
    const std::optional<Accessible> values =
        program.control(kChartCaption, QStringLiteral("table"), QStringLiteral("Valores del gráfico"));
    ASSERT_TRUE(values);
    EXPECT_TRUE(QTest::qWaitFor([&] { return reader.hasState(*values, kStateShowing); }));
    EXPECT_TRUE(reader.find(*values, QStringLiteral("cell"), QStringLiteral("2500")))
        << "the count's row is there to read";
    ASSERT_TRUE(tabTo(kChartCaption, kPushButton, QStringLiteral("Cerrar")));
    ASSERT_TRUE(program.type({QStringLiteral("space")}));
    ASSERT_TRUE(program.waitUntilClosed(kChartCaption));

    // "Salir", and Yes, the question's first button.
    ASSERT_TRUE(tabTo(kLeibnizCaption, kPushButton, QStringLiteral("Salir")));
    ASSERT_TRUE(program.type({QStringLiteral("space")}));
    ASSERT_TRUE(program.waitForWindow(QStringLiteral("Pregunta")));
    ASSERT_TRUE(program.type({QStringLiteral("Return")}));
    EXPECT_EQ(program.waitForItsEnd(), std::optional<int>(0));
    EXPECT_EQ(fileBytes(program.drives.path() / "C" / "tandrel1.txt"),
              "Final del calculo. Resultado final: 0,785298163401448\r\nPi =  3,14119265360579 \r\n");
}

}  // namespace
}  // namespace tandrel::testing
