// SPDX-License-Identifier: MIT
// The main window's language menu: the English captions in place, the restart in Spanish.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <map>
#include <string>

#include "tests/support/fakes.h"
#include "tests/windows/method_list.h"
#include "tests/windows/widget_text.h"
#include "windows/main/main_window.h"
#include "windows/main/ui_main_window.h"

namespace tandrel::testing {
namespace {

const QColor kGrey(192, 192, 192);

// The main window on its own, on the fakes, shown as the program shows it; what it
// asks of the program is only recorded.
class LanguageTest : public ::testing::Test {
protected:
    LanguageTest()
    {
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    void openMenu()
    {
        if (!ui.languageButton->isChecked())
            ui.languageButton->click();
    }
    void choose(QLabel* entry, MessageBoxAnswer answer)
    {
        openMenu();
        fake.messages.answers.push_back(answer);
        QTest::mouseClick(entry, Qt::LeftButton);
    }
    void chooseEnglish() { choose(ui.englishEntry, MessageBoxAnswer::Yes); }

    // Every caption, text, tooltip and visibility of the window.
    std::map<std::string, std::string> everything() const
    {
        std::map<std::string, std::string> seen{{"window", window.windowTitle().toStdString()}};
        for (const QWidget* control : window.findChildren<QWidget*>())
            if (!control->objectName().isEmpty())
                seen[control->objectName().toStdString()] =
                    (widgetText(control) + " | " + control->toolTip() + " | "
                     + (control->isVisible() ? "shown" : "hidden"))
                        .toStdString();
        return seen;
    }

    FakeServices fake;
    MainWindow window{Edition::full(), fake.messages, fake.beeper, fake.programs, fake.calculationTimes};
    Ui::MainWindow& ui = window.ui();
    QSignalSpy endRequests{&window, &MainWindow::endRequested};
};

TEST_F(LanguageTest, TheToggleShowsAndHidesTheMenu)
{
    ui.languageButton->click();
    EXPECT_TRUE(ui.languageButton->isChecked());
    EXPECT_TRUE(ui.languageMenu->isVisible());
    ui.languageButton->click();
    EXPECT_FALSE(ui.languageButton->isChecked());
    EXPECT_FALSE(ui.languageMenu->isVisible());
}

TEST_F(LanguageTest, TheMenuShowsAPictureBesideEachEntry)
{
    for (const QLabel* picture : {ui.spanishPicture, ui.englishPicture}) {
        SCOPED_TRACE(picture->objectName().toStdString());
        EXPECT_FALSE(picture->pixmap().isNull());
    }
}

struct Colours {
    QColor background;
    QColor text;
};

Colours coloursOf(const QLabel* entry)
{
    return {entry->palette().color(QPalette::Window), entry->palette().color(QPalette::WindowText)};
}

TEST_F(LanguageTest, TheEntryLastPassedOverStaysHighlighted)
{
    openMenu();
    const QColor highlight = window.palette().color(QPalette::Highlight);
    const QColor labelText = window.palette().color(QPalette::WindowText);
    struct Move {
        const char* where;
        QWidget* over;
        Colours spanish;
        Colours english;
    };
    const Move moves[] = {
        {"before any move", nullptr, {kGrey, labelText}, {kGrey, Qt::black}},
        {"over the Spanish entry", ui.spanishEntry, {highlight, Qt::white}, {kGrey, Qt::black}},
        {"over the English entry", ui.englishEntry, {kGrey, Qt::black}, {highlight, Qt::white}},
        {"out of the menu", ui.statisticsFrame, {kGrey, Qt::black}, {highlight, Qt::white}},
    };
    for (const Move& move : moves) {
        SCOPED_TRACE(move.where);
        if (move.over)
            QTest::mouseMove(move.over, move.over->rect().center());
        EXPECT_EQ(coloursOf(ui.spanishEntry).background, move.spanish.background);
        EXPECT_EQ(coloursOf(ui.spanishEntry).text, move.spanish.text);
        EXPECT_EQ(coloursOf(ui.englishEntry).background, move.english.background);
        EXPECT_EQ(coloursOf(ui.englishEntry).text, move.english.text);
    }
}

// The menu by the keyboard alone: Down or Tab from its button to its entries, Up and
// Down between them, Return or Space to choose one and Escape to close it; the entry
// with the focus is highlighted as the one under the mouse.
TEST_F(LanguageTest, TheKeyboardOpensTheMenuChoosesAnEntryAndClosesIt)
{
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const QColor highlight = window.palette().color(QPalette::Highlight);
    const auto key = [](int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(code), modifiers);
    };
    ui.languageButton->setFocus();
    key(Qt::Key_Space);
    ASSERT_TRUE(ui.languageMenu->isVisible());
    struct Step {
        const char* keys;
        int code;
        Qt::KeyboardModifiers modifiers;
        QWidget* focus;
    };
    const Step steps[] = {
        {"Down", Qt::Key_Down, Qt::NoModifier, ui.spanishEntry},
        {"Down", Qt::Key_Down, Qt::NoModifier, ui.englishEntry},
        {"Down, round again", Qt::Key_Down, Qt::NoModifier, ui.spanishEntry},
        {"Up, round again", Qt::Key_Up, Qt::NoModifier, ui.englishEntry},
        {"Shift+Tab", Qt::Key_Tab, Qt::ShiftModifier, ui.spanishEntry},
        {"Shift+Tab", Qt::Key_Tab, Qt::ShiftModifier, ui.languageButton},
        {"Tab", Qt::Key_Tab, Qt::NoModifier, ui.spanishEntry},
        {"Tab", Qt::Key_Tab, Qt::NoModifier, ui.englishEntry},
        {"Tab", Qt::Key_Tab, Qt::NoModifier, ui.exitButton},
        {"Shift+Tab", Qt::Key_Tab, Qt::ShiftModifier, ui.englishEntry},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.keys);
        key(step.code, step.modifiers);
        EXPECT_EQ(QApplication::focusWidget(), step.focus);
        if (auto* entry = qobject_cast<QLabel*>(step.focus)) {
            EXPECT_EQ(coloursOf(entry).background, highlight);
        }
    }

    fake.messages.answers = {MessageBoxAnswer::Yes};
    key(Qt::Key_Return);
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    EXPECT_EQ(fake.messages.shown[0].prompt, "Do you want change the language to English?");
    EXPECT_EQ(ui.countLabel->text(), "# of decimal digits: ");
    EXPECT_TRUE(ui.languageMenu->isVisible()) << "choosing an entry leaves the menu open";
    key(Qt::Key_Up);
    fake.messages.answers = {MessageBoxAnswer::No};
    key(Qt::Key_Space);
    ASSERT_EQ(fake.messages.shown.size(), 2u);
    EXPECT_EQ(fake.messages.shown[1].prompt, "¿Realmente desea cambiar el idioma a Español?");
    EXPECT_EQ(endRequests.count(), 0);

    key(Qt::Key_Escape);
    EXPECT_FALSE(ui.languageMenu->isVisible());
    EXPECT_FALSE(ui.languageButton->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), ui.languageButton);
    EXPECT_TRUE(window.isVisible()) << "Escape closed the menu, not the window";
    key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), ui.exitButton) << "a closed menu's entries are passed by";
}

// A reader meets the entries as menu items, and its Press chooses one once answered.
TEST_F(LanguageTest, AScreenReaderChoosesAnEntryByItsPress)
{
    openMenu();
    QAccessibleInterface* english = QAccessible::queryAccessibleInterface(ui.englishEntry);
    ASSERT_NE(english, nullptr);
    EXPECT_EQ(english->role(), QAccessible::MenuItem);
    EXPECT_EQ(english->text(QAccessible::Name), "Inglés / English");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(ui.languageMenu)->role(), QAccessible::PopupMenu);
    ASSERT_NE(english->actionInterface(), nullptr);
    fake.messages.answers = {MessageBoxAnswer::Yes};
    english->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(fake.messages.shown.empty()) << "chosen once the press has been answered";
    QCoreApplication::processEvents();
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    EXPECT_EQ(window.windowTitle(), "Tandrel");
}

TEST_F(LanguageTest, EnglishAsksFirstThenRelabelsTheWindowInPlace)
{
    chooseEnglish();
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    EXPECT_EQ(fake.messages.shown[0].prompt, "Do you want change the language to English?");
    EXPECT_EQ(fake.messages.shown[0].style, (MessageBoxStyle{MessageBoxButtons::YesNo}));
    EXPECT_EQ(fake.messages.shown[0].title, "Question");

    const std::pair<const char*, const char*> captions[] = {
        {"countLabel", "# of decimal digits: "},
        {"showResultsLabel", "Show reports at end:"},
        {"methodLabel", "Calculus method:"},
        {"printResultsLabel", "Print decimal digits while it calculate:"},
        {"estimatedSizeLabel", "Estimated size:"},
        {"estimatedTimeLabel", "Estimated calculus time:"},
        {"refreshButton", "Update"},
        {"informationLabel", "Information:"},
        {"startButton", "Start calculus"},
        {"helpButton", "Help"},
        {"aboutButton", "About..."},
        {"languageButton", "Idioma..."},
        {"exitButton", "Exit"},
        {"statisticsFrame", "Calculus statistics"},
    };
    for (const auto& [name, caption] : captions) {
        SCOPED_TRACE(name);
        auto* control = window.findChild<QWidget*>(name);
        EXPECT_EQ(widgetText(control), caption);
        if (qobject_cast<QPushButton*>(control)) {
            EXPECT_EQ(QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name), caption)
                << "a screen reader says what the button shows";
        }
    }
    EXPECT_EQ(window.windowTitle(), "Tandrel");
    EXPECT_TRUE(ui.languageMenu->isVisible()) << "choosing an entry leaves the menu open";
    EXPECT_TRUE(ui.languageButton->isChecked());
}

// What a reader speaks follows the captions: each labelled control by its label, the
// others and the descriptions in English too, while the tooltips on screen stay.
TEST_F(LanguageTest, AScreenReaderHearsTheEnglishNamesAfterTheRelabel)
{
    const auto spoken = [](QWidget* control, QAccessible::Text kind) {
        return QAccessible::queryAccessibleInterface(control)->text(kind);
    };
    EXPECT_EQ(spoken(ui.countBox, QAccessible::Name), "Nº de decimales para calcular");
    EXPECT_EQ(spoken(ui.countBox, QAccessible::Description), ui.countBox->toolTip());
    chooseEnglish();
    const std::pair<QWidget*, const char*> names[] = {
        {&window, "Tandrel"},
        {ui.countBox, "# of decimal digits"},
        {ui.showResultsBox, "Show reports at end"},
        {ui.methodList, "Calculus method"},
        {ui.printResultsBox, "Print decimal digits while it calculate"},
        {ui.statisticsFrame, "Calculus statistics"},
        {ui.estimatedSize, "Estimated size"},
        {ui.estimatedTime, "Estimated calculus time"},
        {ui.informationBox, "Information"},
        {ui.countdownBar, "Start countdown"},
        {ui.languageMenu, "Language menu"},
        {ui.languageButton, "Idioma..."},
    };
    for (const auto& [control, name] : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(spoken(control, QAccessible::Name), name);
    }
    const std::pair<QWidget*, const char*> descriptions[] = {
        {ui.countBox, "Type the number of decimal digits or iterations to calculate"},
        {ui.methodList, "Choose a method of calculation. Some methods calculate more decimals."},
        {ui.startButton,
         "Start the calculation. For safety, click as many times as it takes for the blue bar to disappear."},
    };
    for (const auto& [control, description] : descriptions) {
        SCOPED_TRACE(description);
        EXPECT_EQ(spoken(control, QAccessible::Description), description);
    }
    // A method chosen afterwards writes its Spanish caption, which the box is read by.
    ui.methodList->setCurrentIndex(0);
    EXPECT_EQ(spoken(ui.countBox, QAccessible::Name), "Nº de iteraciones para calcular");
    EXPECT_EQ(spoken(ui.methodList, QAccessible::Name), "Calculus method");
}

TEST_F(LanguageTest, WhatTheWindowWritesItselfStaysSpanish)
{
    ui.methodList->setCurrentIndex(0);
    const QString information = ui.informationBox->toPlainText();
    chooseEnglish();
    EXPECT_EQ(ui.informationBox->toPlainText(), information);
    EXPECT_EQ(ui.methodList->itemText(0), "Algoritmo de Gottfried von Leibniz");
    EXPECT_EQ(ui.spanishEntry->text(), "Español / Spanish");
    EXPECT_EQ(ui.englishEntry->text(), "Inglés / English");
    EXPECT_EQ(ui.countBox->toolTip(), "Escribe el numero de decimales/iteraciones a calcular");
    ui.countBox->setText("abc");
    EXPECT_EQ(ui.estimatedSize->text(), "Valor inválido");
    EXPECT_EQ(ui.estimatedTime->text(), "(n/d) minutos");
    ui.countBox->setText("1024");
    EXPECT_EQ(ui.estimatedSize->text(), "1 Kb");
    ui.methodList->setCurrentIndex(1);
    EXPECT_EQ(ui.countLabel->text(), "Nº de decimales para calcular:");
    fake.messages.answers.push_back(MessageBoxAnswer::No);
    ui.exitButton->click();
    EXPECT_EQ(fake.messages.shown.back().prompt, "¿Está seguro de que desea salir?\nAre you sure?");
}

TEST_F(LanguageTest, ChoosingTheMethodAlreadyChosenWritesTheSpanishTextsAgain)
{
    chooseInPopup(*ui.methodList, 0);
    const QString information = ui.informationBox->toPlainText();
    chooseEnglish();
    ASSERT_EQ(ui.countLabel->text(), "# of decimal digits: ");
    ui.informationBox->clear();
    chooseInPopup(*ui.methodList, 0);
    EXPECT_EQ(ui.methodList->currentIndex(), 0);
    EXPECT_EQ(ui.countLabel->text(), "Nº de iteraciones para calcular:");
    EXPECT_EQ(ui.informationBox->toPlainText(), information);
}

struct NoCase {
    const char* name;
    bool englishFirst;
    bool spanishEntry;
};

TEST_F(LanguageTest, NoLeavesTheWindowAsItWas)
{
    const NoCase cases[] = {
        {"No to English", false, false},
        {"No to Spanish in the Spanish window", false, true},
        {"No to Spanish in the English window", true, true},
    };
    for (const NoCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.englishFirst)
            chooseEnglish();
        openMenu();
        const std::map<std::string, std::string> before = everything();
        const size_t questions = fake.messages.shown.size();
        choose(c.spanishEntry ? ui.spanishEntry : ui.englishEntry, MessageBoxAnswer::No);
        EXPECT_EQ(fake.messages.shown.size(), questions + 1);
        EXPECT_EQ(everything(), before);
        EXPECT_TRUE(fake.programs.started.empty());
        EXPECT_EQ(endRequests.count(), 0);
    }
}

TEST_F(LanguageTest, SpanishStartsTheFullEditionBesideThisProgramAndEnds)
{
    choose(ui.spanishEntry, MessageBoxAnswer::Yes);
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    EXPECT_EQ(fake.messages.shown[0].prompt, "¿Realmente desea cambiar el idioma a Español?");
    EXPECT_EQ(fake.messages.shown[0].style, (MessageBoxStyle{MessageBoxButtons::YesNo}));
    EXPECT_EQ(fake.messages.shown[0].title, "Suceso");
    EXPECT_EQ(fake.programs.started,
              std::vector<QString>{QCoreApplication::applicationDirPath() + "/Tandrel"});
    EXPECT_EQ(endRequests.count(), 1);
}

}  // namespace
}  // namespace tandrel::testing
