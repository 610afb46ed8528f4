// SPDX-License-Identifier: MIT
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "tests/support/program_fixture.h"
#include "tests/windows/method_list.h"
#include "tests/windows/widget_text.h"
#include "toolkit/widgets/float_progress_bar.h"
#include "windows/archimedes/archimedes_window.h"
#include "windows/leibniz/leibniz_window.h"
#include "windows/main/main_window.h"
#include "windows/main/ui_main_window.h"

namespace tandrel::testing {
namespace {

const QString kLeibniz = QStringLiteral("Algoritmo de Gottfried von Leibniz");
const QString kArchimedes = QStringLiteral("Fórmula de Arquímedes");

class MainWindowTest : public ProgramTest {
protected:
    MainWindow& window = program.showMainWindow();
    Ui::MainWindow& ui = window.ui();

    void press(int times)
    {
        for (int i = 0; i < times; ++i)
            ui.startButton->click();
    }
    void choose(const QString& method) { ui.methodList->setCurrentText(method); }
    static int archimedesWindows()
    {
        const QWidgetList windows = QApplication::topLevelWidgets();
        return static_cast<int>(std::count_if(windows.begin(), windows.end(), [](QWidget* w) {
            return qobject_cast<ArchimedesWindow*>(w) && w->isVisible();
        }));
    }
};

struct ControlCase {
    const char* name;
    QString text;
    QString toolTip;
    bool enabled;
};

TEST_F(MainWindowTest, OpensInItsDesignedState)
{
    const ControlCase controls[] = {
        {"countLabel", "Nº de decimales para calcular:", "", true},
        {"countBox", "6", "Escribe el numero de decimales/iteraciones a calcular", true},
        {"showResultsLabel", "Mostrar resultados al acabar el cálculo:", "", false},
        {"showResultsBox", "", "", false},
        {"methodLabel", "Método de cálculo:", "", true},
        {"methodList", "", "Selecciona un método de cálculo. Según el método podrá calcular más decimales.",
         true},
        {"printResultsLabel", "Imprimir resultados mientras se calculan:", "", false},
        {"printResultsBox", "", "", false},
        {"statisticsFrame", "Estadísticas de cálculo", "", true},
        {"estimatedSizeLabel", "Tamaño estimado:", "", true},
        {"estimatedSize", "(n/d) Kb", "", true},
        {"estimatedTimeLabel", "Tiempo de cálculo estimado:", "", true},
        {"estimatedTime", "(n/d) minutos", "", true},
        {"refreshButton", "Actualizar", "", true},
        {"informationLabel", "Información:", "", true},
        {"informationBox", "(ningún método de cálculo seleccionado)\n", "", true},
        {"spanishEntry", "Español / Spanish", "", true},
        {"englishEntry", "Inglés / English", "", true},
        {"startButton", "Iniciar el cálculo",
         "Iniciar el cálculo. Por seguridad, haga clic tantas veces hasta que la barra azul desaparezca.",
         true},
        {"helpButton", "Ayuda", "", true},
        {"aboutButton", "Acerca de...", "", true},
        {"languageButton", "Language...", "Click to change language / Clic para cambiar el idioma", true},
        {"exitButton", "Salir", "", true},
    };
    for (const ControlCase& c : controls) {
        SCOPED_TRACE(c.name);
        auto* control = window.findChild<QWidget*>(c.name);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(widgetText(control), c.text);
        EXPECT_EQ(control->toolTip(), c.toolTip);
        EXPECT_EQ(control->isEnabled(), c.enabled);
    }
    EXPECT_EQ(window.windowTitle(), "Tandrel - El equipo de Tandrel");
    EXPECT_EQ(window.size(), QSize(6210 / 15, 4800 / 15));
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(ui.methodList->count(), 2);
    EXPECT_EQ(ui.methodList->itemText(0), kLeibniz);
    EXPECT_EQ(ui.methodList->itemText(1), kArchimedes);
    EXPECT_FALSE(ui.methodList->isEditable());
    EXPECT_EQ(geometryInTwips(ui.methodList), QRect(1680, 1830, 1695, 315));
    EXPECT_EQ(geometryInTwips(ui.statisticsFrame).left(), 3480);
    EXPECT_EQ(geometryInTwips(ui.languageMenu), QRect(3840, 2760, 2295, 1095));
    EXPECT_TRUE(ui.languageMenu->isHidden());
    EXPECT_TRUE(ui.languageButton->isCheckable());
    EXPECT_FALSE(ui.languageButton->isChecked());
    EXPECT_TRUE(ui.startButton->isDefault());
    EXPECT_EQ(ui.countdownBar->maximum(), 10.0f);
    EXPECT_EQ(ui.countdownBar->value(), 10.0f);
    EXPECT_EQ(ui.countdownBar->width(), window.width());
    auto* blink = window.findChild<QTimer*>("blinkTimer");
    ASSERT_NE(blink, nullptr);
    EXPECT_EQ(blink->interval(), 250);
    EXPECT_FALSE(blink->isActive());
}

TEST_F(MainWindowTest, EveryControlHasAnAccessibleName)
{
    EXPECT_EQ(controlsWithoutAccessibleName(window), std::vector<std::string>());
}

TEST_F(MainWindowTest, TheCountBoxHasTheFocusWhenTheWindowOpens)
{
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_TRUE(ui.countBox->hasFocus());
}

TEST_F(MainWindowTest, EachPressShortensTheBarAndTheTenthOpensTheLeibnizWindow)
{
    choose(kLeibniz);
    // How many presses remain, as a screen reader reads it.
    QAccessibleValueInterface* readOut =
        QAccessible::queryAccessibleInterface(ui.countdownBar)->valueInterface();
    ASSERT_NE(readOut, nullptr);
    EXPECT_EQ(readOut->maximumValue().toDouble(), 10.0);
    for (int press = 1; press <= 9; ++press) {
        ui.startButton->click();
        EXPECT_EQ(ui.countdownBar->value(), static_cast<float>(10 - press));
        EXPECT_EQ(readOut->currentValue().toDouble(), 10.0 - press);
    }
    EXPECT_FALSE(window.findChild<LeibnizWindow*>());
    const QPointer<MainWindow> main(&window);
    ui.startButton->click();
    EXPECT_EQ(ui.countdownBar->value(), 0.0f);
    settle();
    EXPECT_TRUE(main.isNull()) << "the Leibniz window closes the main window";
}

TEST_F(MainWindowTest, OnlyTheMethodAtTheTenthPressCounts)
{
    press(9);
    choose(kLeibniz);
    const QPointer<MainWindow> main(&window);
    press(1);
    settle();
    EXPECT_TRUE(main.isNull());
}

TEST_F(MainWindowTest, TenEntersInTheCountBoxPressTheStartButton)
{
    choose(kLeibniz);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QSignalSpy clicks(ui.startButton, &QPushButton::clicked);
    for (int i = 0; i < 9; ++i)
        QTest::keyClick(ui.countBox, Qt::Key_Return);
    EXPECT_EQ(clicks.count(), 9);
    EXPECT_EQ(ui.countdownBar->value(), 1.0f);
}

TEST_F(MainWindowTest, EachPressByAScreenReaderCountsAsOneClick)
{
    QAccessibleActionInterface* start =
        QAccessible::queryAccessibleInterface(ui.startButton)->actionInterface();
    ASSERT_NE(start, nullptr);
    ASSERT_TRUE(start->actionNames().contains(QAccessibleActionInterface::pressAction()));
    QSignalSpy clicks(ui.startButton, &QPushButton::clicked);
    // One right after the other, as fast as a script of a screen reader's user presses;
    // each click comes once its press has been answered.
    for (int i = 0; i < 9; ++i)
        start->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicks.count(), 0);
    settle();
    EXPECT_EQ(clicks.count(), 9);
    EXPECT_FALSE(ui.startButton->isDown()) << "no click is still to come";
    EXPECT_EQ(ui.countdownBar->value(), 1.0f);
    start->doAction(QAccessibleActionInterface::pressAction());
    settle();
    EXPECT_EQ(archimedesWindows(), 1) << "the tenth press opened the calculation window";
}

// The list keeps its caption as its name whatever is chosen; the choice is its value,
// and the item chosen is the one selected in its list.
TEST_F(MainWindowTest, AScreenReaderReadsTheMethodListByItsCaptionAndTheChoiceAsItsValue)
{
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(ui.methodList);
    ASSERT_EQ(list->role(), QAccessible::ComboBox);
    EXPECT_EQ(list->text(QAccessible::Value), "");
    for (const QString& method : {kLeibniz, kArchimedes}) {
        SCOPED_TRACE(method.toStdString());
        choose(method);
        EXPECT_EQ(list->text(QAccessible::Name), "Método de cálculo");
        EXPECT_EQ(list->text(QAccessible::Value), method);
        QAccessibleInterface* items = list->child(0);
        ASSERT_NE(items, nullptr);
        ASSERT_NE(items->tableInterface(), nullptr);
        const QList<QAccessibleInterface*> selected = items->tableInterface()->selectedCells();
        ASSERT_EQ(selected.size(), 1);
        EXPECT_EQ(selected[0]->text(QAccessible::Name), method);
    }
}

TEST_F(MainWindowTest, EscapeDoesNotCloseTheWindow)
{
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(ui.countBox, Qt::Key_Escape);
    EXPECT_TRUE(window.isVisible());
}

TEST_F(MainWindowTest, TenPressesWithoutChoosingAMethodOpenTheArchimedesWindow)
{
    const QPointer<MainWindow> main(&window);
    press(9);
    EXPECT_EQ(archimedesWindows(), 0);
    press(1);
    settle();
    EXPECT_EQ(archimedesWindows(), 1);
    EXPECT_FALSE(main.isNull()) << "the main window stays open beside it";
}

TEST_F(MainWindowTest, APressAfterTheCountDownReachedZeroChangesNothing)
{
    press(10);
    ASSERT_EQ(ui.countdownBar->value(), 0.0f);
    // The Archimedes window leaves the main window open; once it is closed, a further
    // press must not bring a new one.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<ArchimedesWindow*>(w))
            w->close();
    settle();
    ASSERT_EQ(archimedesWindows(), 0);
    press(1);
    EXPECT_EQ(ui.countdownBar->value(), 0.0f);
    EXPECT_EQ(archimedesWindows(), 0);
}

TEST_F(MainWindowTest, TheMethodSetsTheCountLabelAndTheInformation)
{
    choose(kLeibniz);
    EXPECT_EQ(ui.countLabel->text(), "Nº de iteraciones para calcular:");
    EXPECT_EQ(ui.informationBox->toPlainText(),
              "Con el algoritmo de Gottfried von Leibniz podrá calcular pocos decimales (unos 20 como "
              "máximo), pero serán muy precisos. Para obtener 3 decimales exactos deberá calcular al "
              "menos 1000 iteraciones");
    choose(kArchimedes);
    EXPECT_EQ(ui.countLabel->text(), "Nº de decimales para calcular:");
    EXPECT_EQ(ui.informationBox->toPlainText(),
              "Con la fórmula de Arquímedes calculará muchos decimales, pero a partir de los 10 "
              "empezarán a errar. Útil para cálculos con poca precisión.");
}

TEST_F(MainWindowTest, TheMethodListWidensWhileItHasTheFocus)
{
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ui.methodList->setFocus();
    EXPECT_EQ(geometryInTwips(ui.methodList), QRect(1680, 1830, 3495, 315));
    ui.countBox->setFocus();
    EXPECT_EQ(geometryInTwips(ui.methodList), QRect(1680, 1830, 1695, 315));
}

TEST_F(MainWindowTest, TheMethodListStaysWideWhileItsOwnPopupIsOpen)
{
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const auto width = [this] { return geometryInTwips(ui.methodList).width(); };
    // Opened by the pointer: the focus comes with the click, and the popup takes it
    // for itself and then for its column of items.
    QTest::mouseClick(ui.methodList, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return ui.methodList->view()->isVisible(); }));
    EXPECT_EQ(width(), 3495);
    ui.methodList->hidePopup();
    EXPECT_EQ(width(), 3495) << "the focus came back from the popup";

    chooseInPopup(*ui.methodList, 0);
    EXPECT_EQ(ui.methodList->currentText(), kLeibniz);
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_TRUE(ui.methodList->hasFocus());
    EXPECT_EQ(width(), 3495);
    QTest::mouseClick(ui.countBox, Qt::LeftButton);
    EXPECT_EQ(width(), 1695);
}

TEST_F(MainWindowTest, NoToTheExitQuestionChangesNothing)
{
    press(9);
    fake.messages.answers = {MessageBoxAnswer::No};
    ui.exitButton->click();
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    const ShownMessage& question = fake.messages.shown.front();
    EXPECT_EQ(question.prompt, "¿Está seguro de que desea salir?\nAre you sure?");
    EXPECT_EQ(question.title, "Pregunta / Question");
    EXPECT_EQ(question.style, (MessageBoxStyle{MessageBoxButtons::YesNo, MessageBoxIcon::Question}));
    EXPECT_FALSE(program.hasEnded());
    EXPECT_EQ(ui.countdownBar->value(), 1.0f);
}

TEST_F(MainWindowTest, YesToTheExitQuestionEndsTheProgramAndClosesItsFiles)
{
    ASSERT_TRUE(fake.files.open("C:\\left_open.txt"));
    fake.messages.answers = {MessageBoxAnswer::Yes};
    ui.exitButton->click();
    EXPECT_TRUE(program.hasEnded());
    EXPECT_EQ(fake.files.openCount(), 0u);
}

TEST_F(MainWindowTest, AClosedMainWindowComesBackInItsDesignedState)
{
    ui.countBox->setText("123");
    press(3);
    window.close();
    MainWindow& again = program.showMainWindow();
    EXPECT_NE(&again, &window);
    EXPECT_EQ(again.ui().countBox->text(), "6");
    EXPECT_EQ(again.ui().countdownBar->value(), 10.0f);
}

}  // namespace
}  // namespace tandrel::testing
