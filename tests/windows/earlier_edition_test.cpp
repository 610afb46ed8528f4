// SPDX-License-Identifier: MIT
// Where the earlier edition's windows differ from the full edition's.
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "engine/leibniz/series.h"
#include "tests/support/leibniz_runs.h"
#include "tests/support/program_fixture.h"
#include "windows/about/about_window.h"
#include "windows/leibniz/leibniz_window.h"
#include "windows/leibniz/ui_leibniz_window.h"
#include "windows/main/main_window.h"
#include "windows/main/time_estimate_text.h"
#include "windows/main/ui_main_window.h"

namespace tandrel::testing {
namespace {

class EarlierEditionTest : public ProgramTest {
protected:
    EarlierEditionTest() : ProgramTest(Edition::earlier()) {}

    MainWindow& window = program.showMainWindow();
    Ui::MainWindow& ui = window.ui();
};

TEST(Editions, CarryTheirFileVersions)
{
    EXPECT_EQ(Edition::full().fileVersion(), "1.0.0.1");
    EXPECT_EQ(Edition::earlier().fileVersion(), "1.0.0.0");
}

TEST_F(EarlierEditionTest, TheExitButtonDoesNothing)
{
    window.show();
    const QPointer<MainWindow> main(&window);
    for (int press = 0; press < 3; ++press)
        ui.exitButton->click();
    settle();
    EXPECT_TRUE(fake.messages.shown.empty());
    EXPECT_FALSE(program.hasEnded());
    ASSERT_FALSE(main.isNull());
    EXPECT_TRUE(window.isVisible());
}

TEST_F(EarlierEditionTest, AboutShowsTheFourLineMessageInsteadOfAWindow)
{
    ui.aboutButton->click();
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    const ShownMessage& about = fake.messages.shown.front();
    EXPECT_EQ(about.prompt, "Tandrel. El equipo de Tandrel\n"
                            "\n"
                            "Website   https://tandrel.example.org\n"
                            "E-mail     equipo@tandrel.example.org");
    EXPECT_EQ(about.style, (MessageBoxStyle{MessageBoxButtons::Ok, MessageBoxIcon::Information}));
    EXPECT_EQ(about.title, "Acerca de Tandrel");
    EXPECT_EQ(about.prompt.count('\n'), 3);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(window.findChild<AboutWindow*>());
}

TEST_F(EarlierEditionTest, EveryLeibnizRunTakesOneHundredMillionTerms)
{
    ui.countBox->setText("6");
    fake.pacer.due = false;  // only the end of the run draws
    LeibnizWindow& leibniz = program.showLeibnizWindow(ui.countBox->text());
    ASSERT_TRUE(runToItsEnd(leibniz));
    EXPECT_EQ(leibniz.ui().progressBar->maximum(), 1e8f);
    EXPECT_EQ(leibniz.ui().stepBox->text(), "100000000 decimales de 100000000");
    const std::string result = fileBytes(fake.drives.path() / "C" / "tandrel1.txt");
    // After 10^8 terms the sum is within 1/(4 x 10^8) of Pi/4.
    EXPECT_TRUE(result.starts_with("Final del calculo. Resultado final: 0,785398160"));
    EXPECT_NE(result.find("\r\nPi =  3,14159264"), std::string::npos);
    EXPECT_TRUE(result.ends_with(" \r\n"));
}

TEST_F(EarlierEditionTest, TheTimeEstimateIsForTheFixedCount)
{
    fake.calculationTimes.leibnizPerDivision = 1e-2;
    ui.methodList->setCurrentText("Algoritmo de Gottfried von Leibniz");
    ui.countBox->setText("6");
    EXPECT_EQ(ui.estimatedTime->text(), timeEstimateText(leibnizSeconds(1e8, 1e-2)));
    EXPECT_NE(ui.estimatedTime->text(), timeEstimateText(leibnizSeconds(6, 1e-2)))
        << "not for the count typed";
}

}  // namespace
}  // namespace tandrel::testing
