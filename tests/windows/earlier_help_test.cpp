// SPDX-License-Identifier: MIT
// The earlier edition's help window: the same window with fewer controls and fewer
// actions, modal over a main window that stays open.
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "tests/support/program_fixture.h"
#include "tests/windows/widget_text.h"
#include "toolkit/widgets/float_progress_bar.h"
#include "windows/help/help_window.h"
#include "windows/help/ui_help_window.h"
#include "windows/main/main_window.h"
#include "windows/main/ui_main_window.h"

namespace tandrel::testing {
namespace {

const QString kWelcome = QStringLiteral("Seleccione un tema en la parte superior para proceder...");

// The earlier help window opened from its main window, with an empty temporary folder
// as the current directory and another as the program's data folder.
class EarlierHelpTest : public ProgramTest {
protected:
    EarlierHelpTest() : ProgramTest(Edition::earlier())
    {
        main.show();
        main.ui().helpButton->click();
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* window = qobject_cast<HelpWindow*>(top))
                help = window;
    }

    QPushButton& toggle(const char* name) { return *help->findChild<QPushButton*>(name); }
    Ui::HelpWindow& ui() { return help->ui(); }

    const TempDir& here = fake.helpTopics.here;
    const TempDir& data = fake.helpTopics.data;
    MainWindow& main = program.showMainWindow();
    HelpWindow* help = nullptr;
};

TEST_F(EarlierHelpTest, IsModalOverTheMainWindowThatStaysOpen)
{
    ASSERT_NE(help, nullptr);
    settle();
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->windowModality(), Qt::ApplicationModal);
    EXPECT_TRUE(main.isVisible());
    EXPECT_TRUE(help->windowIcon().isNull());
}

TEST_F(EarlierHelpTest, HasFiveIndependentTogglesNoTitleAndATallerText)
{
    ASSERT_NE(help, nullptr);
    struct Toggle {
        const char* name;
        QString caption;
        QRect place;
    };
    const Toggle toggles[] = {
        {"introductionButton", "Introducción", {120, 120, 1335, 375}},
        {"calculatingButton", "Calculando...", {1560, 120, 1335, 375}},
        {"ratesButton", "Tasas de cálculo", {3000, 120, 1455, 375}},
        {"formulasButton", "Fórmulas y algoritmos", {4560, 120, 1695, 375}},
        {"linksButton", "Enlaces...", {6360, 120, 1095, 375}},
    };
    for (const Toggle& expected : toggles) {
        SCOPED_TRACE(expected.name);
        QPushButton& button = toggle(expected.name);
        EXPECT_EQ(button.text(), expected.caption);
        EXPECT_EQ(geometryInTwips(&button), expected.place);
        EXPECT_TRUE(button.icon().isNull());
        EXPECT_FALSE(button.isChecked());
        EXPECT_EQ(button.group(), nullptr);
    }
    // Two pressed at once: they are not grouped.
    toggle("introductionButton").click();
    toggle("ratesButton").click();
    EXPECT_TRUE(toggle("introductionButton").isChecked());
    EXPECT_TRUE(toggle("ratesButton").isChecked());

    EXPECT_EQ(help->findChild<QLineEdit*>("titleBox"), nullptr);
    EXPECT_EQ(ui().topicText->toPlainText(), kWelcome);
    EXPECT_EQ(help->windowTitle(), "Ayuda y documentación");
    EXPECT_FALSE(ui().spanishButton->isChecked());
    EXPECT_FALSE(ui().englishButton->isChecked());
}

TEST_F(EarlierHelpTest, IsLaidOutWithTheTallerTextAtItsDesignSize)
{
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(geometryInTwips(ui().topicText), QRect(120, 600, 7350, 6180));
    EXPECT_EQ(geometryInTwips(ui().copyButton).top(), 6870);
    help->resize(help->width() + 20, help->height() + 10);
    EXPECT_EQ(geometryInTwips(ui().topicText), QRect(120, 600, 7350 + 300, 6180 + 150));
    EXPECT_EQ(geometryInTwips(ui().exitButton).top(), 6870 + 150);
}

TEST_F(EarlierHelpTest, CalculandoLoadsItsTopicAtEveryClickAndNothingElseActs)
{
    ASSERT_NE(help, nullptr);
    writeFile(here.path() / "t_calcular.txt", "primera\r\nvez");
    for (const char* name : {"t_introduccion.txt", "t_tasas.txt", "t_formulas.txt", "t_enlaces.txt"})
        writeFile(here.path() / name, "otro tema");

    toggle("calculatingButton").click();
    EXPECT_TRUE(toggle("calculatingButton").isChecked());
    EXPECT_EQ(ui().topicText->toPlainText(), "primera\nvez");
    writeFile(here.path() / "t_calcular.txt", "segunda");
    toggle("calculatingButton").click();
    EXPECT_FALSE(toggle("calculatingButton").isChecked());
    EXPECT_EQ(ui().topicText->toPlainText(), "segunda");

    for (const char* name : {"introductionButton", "ratesButton", "formulasButton", "linksButton"})
        toggle(name).click();
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{
             ui().copyButton, ui().fontButton, ui().exitButton, ui().spanishButton, ui().englishButton})
        button->click();
    settle();
    EXPECT_EQ(ui().topicText->toPlainText(), "segunda");
    EXPECT_TRUE(ui().spanishButton->isChecked()) << "a toggle only flips";
    EXPECT_TRUE(ui().englishButton->isChecked());
    EXPECT_TRUE(fake.messages.shown.empty());
    EXPECT_TRUE(fake.clipboard.puts.empty());
    EXPECT_EQ(fake.fontDialog.shown, 0);
    EXPECT_TRUE(help->isVisible());
    EXPECT_FALSE(program.hasEnded());
}

TEST_F(EarlierHelpTest, AScreenReaderHearsTheCaptionsAndCalculandoLoadsThroughItsAction)
{
    ASSERT_NE(help, nullptr);
    writeFile(here.path() / "t_calcular.txt", "calculando");
    const auto press = [](QAbstractButton& button) {
        QAccessible::queryAccessibleInterface(&button)->actionInterface()->doAction(
            QAccessibleActionInterface::toggleAction());
        settle();
    };
    const std::pair<const char*, QString> names[] = {
        {"introductionButton", "Tema: Introducción"},      {"ratesButton", "Tema: Tasas de cálculo"},
        {"formulasButton", "Tema: Fórmulas y algoritmos"}, {"linksButton", "Tema: Enlaces..."},
        {"calculatingButton", "Tema: Calculando..."},
    };
    for (const auto& [name, spoken] : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(&toggle(name))->text(QAccessible::Name), spoken);
        press(toggle(name));
        EXPECT_TRUE(toggle(name).isChecked());
    }
    EXPECT_EQ(ui().topicText->toPlainText(), "calculando") << "only the last one loads";
    writeFile(here.path() / "t_calcular.txt", "otra vez");
    press(*ui().calculatingButton);
    EXPECT_FALSE(ui().calculatingButton->isChecked());
    EXPECT_EQ(ui().topicText->toPlainText(), "otra vez") << "released, it loads the topic again";
    EXPECT_TRUE(fake.messages.shown.empty());
}

TEST_F(EarlierHelpTest, CalculandoReadsTheEditionsOwnTopicFirst)
{
    ASSERT_NE(help, nullptr);
    writeFile(data.path() / "t_calcular.txt", "de la edici\xF3n completa");
    toggle("calculatingButton").click();
    EXPECT_EQ(ui().topicText->toPlainText(), "de la edición completa") << "without a file of its own";
    // Its own file comes first, wherever it is, before the common one in the current
    // directory.
    writeFile(here.path() / "t_calcular.txt", "de la edici\xF3n completa, aqu\xED");
    writeFile(data.path() / "t_calcular_01.txt", "de esta edici\xF3n");
    toggle("calculatingButton").click();
    EXPECT_EQ(ui().topicText->toPlainText(), "de esta edición");
    // A file of its own that cannot be shown is reported, not passed over.
    writeFile(here.path() / "t_calcular_01.txt", "");
    toggle("calculatingButton").click();
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    EXPECT_TRUE(fake.messages.shown[0].prompt.contains("t_calcular_01.txt» está vacío"))
        << fake.messages.shown[0].prompt.toStdString();
    EXPECT_EQ(ui().topicText->toPlainText(), "de esta edición");
}

TEST_F(EarlierHelpTest, ClosingItReturnsToTheMainWindowAsItWas)
{
    ASSERT_NE(help, nullptr);
    // Opened after three presses of the start button: the count-down stays where it was.
    help->close();
    settle();
    const QPointer<MainWindow> before(&main);
    main.ui().startButton->click();
    main.ui().startButton->click();
    main.ui().startButton->click();
    main.ui().helpButton->click();
    settle();
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<HelpWindow*>(top); window && window->isVisible())
            window->close();
    settle();
    ASSERT_FALSE(before.isNull());
    EXPECT_TRUE(main.isVisible());
    EXPECT_EQ(main.ui().countdownBar->value(), 7.0f);
    EXPECT_FALSE(program.hasEnded());
}

}  // namespace
}  // namespace tandrel::testing
