// SPDX-License-Identifier: MIT
// The main window's language menu: the English captions in place, the restart in Spanish.
#include <QAccessible>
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
