// SPDX-License-Identifier: MIT
#include "main_window.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <cmath>

#include "engine/calculation_times.h"
#include "engine/leibniz/series.h"
#include "runtime/number_text.h"
#include "runtime/text_to_number.h"
#include "toolkit/application/accessible_tree.h"
#include "toolkit/pictures/pictures.h"
#include "toolkit/services/beeper.h"
#include "toolkit/services/message_boxes.h"
#include "toolkit/services/program_starter.h"
#include "toolkit/widgets/menu_entry.h"
#include "toolkit/widgets/one_line_validator.h"
#include "toolkit/widgets/twips.h"
#include "toolkit/widgets/up_down_arrows.h"
#include "toolkit/widgets/window_frame.h"
#include "windows/credits.h"
#include "windows/main/time_estimate_text.h"
#include "windows/main/ui_main_window.h"

namespace tandrel {

namespace {

// The method list's items, in their order: a run is a Leibniz run exactly when its
// first item is chosen; the other item, or none, is an Archimedes run.
constexpr int kLeibnizItem = 0;
constexpr int kMethodListWidth = 1695;
constexpr int kMethodListWideWidth = 3495;
// Room for any count a double can hold written out in full, grouping dots, decimals and
// blanks included. The toolkit's own limit, 32767, costs a paste that overflows it a
// copy of the kept part for every character kept: a tenth of a second for a megabyte.
constexpr int kCountTextLength = 1024;
const QColor kMenuEntryGrey(192, 192, 192);

void setEntryColours(QLabel& entry, const QColor& background, const QColor& text)
{
    QPalette colours = entry.palette();
    colours.setColor(QPalette::Window, background);
    colours.setColor(QPalette::WindowText, text);
    entry.setPalette(colours);
}

// The entry under the mouse in the selection colours; the other one back to grey.
void highlightEntry(QLabel& entry, QLabel& other, const QColor& highlight)
{
    setEntryColours(entry, highlight, Qt::white);
    setEntryColours(other, kMenuEntryGrey, Qt::black);
}

// A control beside a label is read by the label's caption, without its colon.
QString nameFrom(const QLabel& label)
{
    QString caption = label.text().trimmed();
    if (caption.endsWith(u':'))
        caption.chop(1);
    return caption.trimmed();
}

// A window's title, a frame's title, or a label's or a button's text.
void setCaption(QWidget& control, const QString& text)
{
    if (control.isWindow())
        control.setWindowTitle(text);
    else if (auto* frame = qobject_cast<QGroupBox*>(&control))
        frame->setTitle(text);
    else if (auto* label = qobject_cast<QLabel*>(&control))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(&control))
        button->setText(text);
}

}  // namespace

MainWindow::MainWindow(const Edition& edition, MessageBoxes& messages, Beeper& beeper,
                       ProgramStarter& programs, CalculationTimes& calculationTimes)
    : edition_(edition), messages_(messages), beeper_(beeper), programs_(programs),
      calculationTimes_(calculationTimes), ui_(std::make_unique<Ui::MainWindow>())
{
    ui_->setupUi(this);
    setFixedDialogFrame(*this);
    setEditionIcon(*this, edition_);
    blinkTimer_.setObjectName(QStringLiteral("blinkTimer"));
    blinkTimer_.setInterval(250);

    // A choice in the list, also of the method already chosen, and any change of it.
    connect(ui_->methodList, &QComboBox::activated, this, &MainWindow::onMethodChosen);
    connect(ui_->methodList, &QComboBox::currentIndexChanged, this, &MainWindow::onMethodChosen);
    connect(ui_->startButton, &QPushButton::clicked, this, &MainWindow::onStartClicked);
    connect(ui_->helpButton, &QPushButton::clicked, this, &MainWindow::onHelpClicked);
    connect(ui_->aboutButton, &QPushButton::clicked, this, &MainWindow::onAboutClicked);
    if (edition_.mainExitButtonEnds())
        connect(ui_->exitButton, &QPushButton::clicked, this, &MainWindow::onExitClicked);
    ui_->methodList->installEventFilter(this);

    // A pasted count of several lines stays on the one line the box shows.
    ui_->countBox->setValidator(new OneLineValidator(ui_->countBox));
    ui_->countBox->setMaxLength(kCountTextLength);
    ui_->countArrows->setBuddy(ui_->countBox);
    ui_->countArrows->setRange(0, edition_.countArrowsMaximum());
    ui_->countArrows->setIncrement(1);
    connect(&blinkTimer_, &QTimer::timeout, this, &MainWindow::onBlinkTick);
    connect(ui_->refreshButton, &QPushButton::clicked, this, &MainWindow::onRefreshClicked);
    connect(ui_->countBox, &QLineEdit::textChanged, this, &MainWindow::onCountChanged);
    connect(ui_->countArrows, &UpDownArrows::changed, this, &MainWindow::onCountArrowsChanged);

    connect(ui_->languageButton, &QPushButton::clicked, this, &MainWindow::onLanguageClicked);
    ui_->spanishPicture->setPixmap(spanishFlag(ui_->spanishPicture->size(), devicePixelRatioF()));
    ui_->englishPicture->setPixmap(britishFlag(ui_->englishPicture->size(), devicePixelRatioF()));
    setEntryColours(*ui_->spanishEntry, kMenuEntryGrey,
                    ui_->spanishEntry->palette().color(QPalette::WindowText));
    setEntryColours(*ui_->englishEntry, kMenuEntryGrey, Qt::black);
    connect(ui_->spanishEntry, &MenuEntry::pointedAt, this, &MainWindow::onSpanishEntryPointedAt);
    connect(ui_->englishEntry, &MenuEntry::pointedAt, this, &MainWindow::onEnglishEntryPointedAt);
    connect(ui_->spanishEntry, &MenuEntry::chosen, this, &MainWindow::onSpanishEntryChosen);
    connect(ui_->englishEntry, &MenuEntry::chosen, this, &MainWindow::onEnglishEntryChosen);
    for (MenuEntry* entry : {ui_->spanishEntry, ui_->englishEntry})
        connect(entry, &MenuEntry::dismissed, this, &MainWindow::onLanguageMenuDismissed);
    // The open menu's entries come right after its button, by Tab and by Down.
    ui_->languageButton->installEventFilter(this);
    setTabOrder(ui_->languageButton, ui_->spanishEntry);
    setTabOrder(ui_->spanishEntry, ui_->englishEntry);
    setTabOrder(ui_->englishEntry, ui_->exitButton);
    // The flags only decorate the entries, which name their languages.
    leaveOutOfAccessibleTree(*ui_->spanishPicture);
    leaveOutOfAccessibleTree(*ui_->englishPicture);

    nameControlsByTheirLabels();
    ui_->countBox->setFocus();
    onLoad();
}

MainWindow::~MainWindow() = default;

void MainWindow::nameControlsByTheirLabels()
{
    // Read as the screen shows them, in the window's language: each time a caption changes.
    const std::pair<QLabel*, QWidget*> labelled[] = {
        {ui_->countLabel, ui_->countBox},
        {ui_->showResultsLabel, ui_->showResultsBox},
        {ui_->methodLabel, ui_->methodList},
        {ui_->printResultsLabel, ui_->printResultsBox},
        {ui_->estimatedSizeLabel, ui_->estimatedSize},
        {ui_->estimatedTimeLabel, ui_->estimatedTime},
        {ui_->informationLabel, ui_->informationBox},
    };
    for (const auto& [label, control] : labelled) {
        label->setBuddy(control);
        control->setAccessibleName(nameFrom(*label));
    }
}

bool MainWindow::leibnizChosen() const
{
    return ui_->methodList->currentIndex() == kLeibnizItem;
}

void MainWindow::onLoad()
{
    ui_->countdownBar->setMaximum(10);
    ui_->countdownBar->setValue(10);
    blinkPhase_ = false;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui_->methodList) {
        if (event->type() == QEvent::FocusIn)
            onMethodListFocusIn();
        else if (event->type() == QEvent::FocusOut && leavesMethodList(*static_cast<QFocusEvent*>(event)))
            onMethodListFocusOut();
    } else if (watched == ui_->languageButton && event->type() == QEvent::KeyPress
               && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down && ui_->languageMenu->isVisible()) {
        ui_->spanishEntry->setFocus(Qt::TabFocusReason);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void MainWindow::keyPressEvent(QKeyEvent* event)
{
    // Escape closes a dialog by default; this window only closes by its close box.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

void MainWindow::onMethodChosen()
{
    if (leibnizChosen()) {
        ui_->countLabel->setText(QStringLiteral("Nº de iteraciones para calcular:"));
        ui_->informationBox->setPlainText(
            QStringLiteral("Con el algoritmo de Gottfried von Leibniz podrá calcular pocos decimales "
                           "(unos 20 como máximo), pero serán muy precisos.")
            + QStringLiteral(" Para obtener 3 decimales exactos deberá calcular al menos 1000 "
                             "iteraciones"));
    } else {
        ui_->countLabel->setText(QStringLiteral("Nº de decimales para calcular:"));
        ui_->informationBox->setPlainText(
            QStringLiteral("Con la fórmula de Arquímedes calculará muchos decimales, pero a partir "
                           "de los 10 empezarán a errar. Útil para cálculos con poca precisión."));
    }
    nameControlsByTheirLabels();
    // The time estimate depends on the method.
    showTimeEstimate();
}

bool MainWindow::leavesMethodList(const QFocusEvent& event) const
{
    // The list's own popup takes the focus while it is open, first as a popup and then
    // for the popup's column of items: the focus has not left the list, and comes back
    // to it when the popup closes.
    return event.reason() != Qt::PopupFocusReason && !ui_->methodList->view()->isVisible();
}

void MainWindow::onMethodListFocusIn()
{
    ui_->methodList->resize(twipsToPixels(kMethodListWideWidth), ui_->methodList->height());
    ui_->methodList->raise();
}

void MainWindow::onMethodListFocusOut()
{
    ui_->methodList->resize(twipsToPixels(kMethodListWidth), ui_->methodList->height());
}

void MainWindow::onStartClicked()
{
    // Once the bar is empty a further press is refused by the bar and changes nothing.
    if (!ui_->countdownBar->setValue(ui_->countdownBar->value() - 1.0))
        return;
    if (ui_->countdownBar->value() != 0.0f)
        return;
    if (leibnizChosen())
        emit leibnizWindowRequested(ui_->countBox->text());
    else
        emit archimedesWindowRequested();
}

void MainWindow::onAboutClicked()
{
    if (edition_.hasAboutWindow()) {
        emit aboutWindowRequested();
        return;
    }
    messages_.show(QStringLiteral("Tandrel. ") + credits::kAuthorLine + QStringLiteral("\n\nWebsite   ")
                       + credits::kWebsite + QStringLiteral("\nE-mail     ") + credits::kEmail,
                   {MessageBoxButtons::Ok, MessageBoxIcon::Information}, QStringLiteral("Acerca de Tandrel"));
}

void MainWindow::onHelpClicked()
{
    emit helpWindowRequested();
    // The earlier edition's help is modal over this window, which stays as it is.
    if (!edition_.hasReducedHelp())
        close();
}

void MainWindow::onExitClicked()
{
    const MessageBoxAnswer answer = messages_.show(
        QStringLiteral("¿Está seguro de que desea salir?\nAre you sure?"),
        {MessageBoxButtons::YesNo, MessageBoxIcon::Question}, QStringLiteral("Pregunta / Question"));
    if (answer == MessageBoxAnswer::Yes)
        emit endRequested();
}

void MainWindow::onRefreshClicked()
{
    updateEstimates();
}

void MainWindow::onCountChanged()
{
    // Any change ends the blink; the update that follows starts it again when the new
    // count is no number either. The phase stays where it was.
    blinkTimer_.stop();
    QFont font = ui_->countBox->font();
    font.setBold(false);
    ui_->countBox->setFont(font);
    updateEstimates();
}

void MainWindow::onCountArrowsChanged()
{
    updateEstimates();
}

std::optional<double> MainWindow::count() const
{
    return textToNumber(ui_->countBox->text().toStdString());
}

void MainWindow::updateEstimates()
{
    const std::optional<double> converted = count();
    if (converted) {
        ui_->estimatedSize->setText(QString::fromStdString(numberText(*converted / 1024))
                                    + QStringLiteral(" Kb"));
    } else {
        beeper_.beep();
        ui_->estimatedSize->setText(QStringLiteral("Valor inválido"));
        // A blink already running goes on at its own pace.
        if (!blinkTimer_.isActive())
            blinkTimer_.start();
    }
    showTimeEstimate();
}

void MainWindow::showTimeEstimate()
{
    // The time of the calculation the start button would begin, on this machine, without
    // the countdown before it: a Leibniz run of the count that the edition runs takes its
    // whole steps' work at the measured speed, for any count a double holds, milliseconds
    // at most; the Archimedes run, which the start also begins with no method chosen,
    // always has the same size, so its time does not depend on the count.
    std::optional<double> seconds;
    if (leibnizChosen()) {
        if (const std::optional<double> count =
                textToNumber(edition_.leibnizCount(ui_->countBox->text()).toStdString())) {
            seconds = leibnizSeconds(*count >= 1 ? std::floor(*count) : 0.0,
                                     calculationTimes_.leibnizSecondsPerDivision());
        }
    } else {
        seconds = calculationTimes_.archimedesRunSeconds();
    }
    ui_->estimatedTime->setText(timeEstimateText(seconds));
}

void MainWindow::onBlinkTick()
{
    QFont font = ui_->countBox->font();
    font.setBold(blinkPhase_);
    ui_->countBox->setFont(font);
    blinkPhase_ = !blinkPhase_;
}

void MainWindow::onLanguageClicked()
{
    ui_->languageMenu->setVisible(ui_->languageButton->isChecked());
}

void MainWindow::onLanguageMenuDismissed()
{
    // As a second click of the button: the menu closes and the focus goes back to it.
    ui_->languageButton->setChecked(false);
    onLanguageClicked();
    ui_->languageButton->setFocus(Qt::OtherFocusReason);
}

void MainWindow::onSpanishEntryPointedAt()
{
    highlightEntry(*ui_->spanishEntry, *ui_->englishEntry, palette().color(QPalette::Highlight));
}

void MainWindow::onEnglishEntryPointedAt()
{
    highlightEntry(*ui_->englishEntry, *ui_->spanishEntry, palette().color(QPalette::Highlight));
}

void MainWindow::onEnglishEntryChosen()
{
    const MessageBoxAnswer answer =
        messages_.show(QStringLiteral("Do you want change the language to English?"),
                       {MessageBoxButtons::YesNo}, QStringLiteral("Question"));
    if (answer != MessageBoxAnswer::Yes)
        return;
    // Only the captions change: the texts the window writes itself stay Spanish.
    struct Caption {
        QWidget* control;
        QString text;
    };
    const Caption english[] = {
        {this, QStringLiteral("Tandrel")},
        {ui_->countLabel, QStringLiteral("# of decimal digits: ")},
        {ui_->showResultsLabel, QStringLiteral("Show reports at end:")},
        {ui_->methodLabel, QStringLiteral("Calculus method:")},
        {ui_->printResultsLabel, QStringLiteral("Print decimal digits while it calculate:")},
        {ui_->statisticsFrame, QStringLiteral("Calculus statistics")},
        {ui_->estimatedSizeLabel, QStringLiteral("Estimated size:")},
        {ui_->estimatedTimeLabel, QStringLiteral("Estimated calculus time:")},
        {ui_->refreshButton, QStringLiteral("Update")},
        {ui_->informationLabel, QStringLiteral("Information:")},
        {ui_->startButton, QStringLiteral("Start calculus")},
        {ui_->helpButton, QStringLiteral("Help")},
        {ui_->aboutButton, QStringLiteral("About...")},
        {ui_->languageButton, QStringLiteral("Idioma...")},
        {ui_->exitButton, QStringLiteral("Exit")},
    };
    for (const Caption& caption : english)
        setCaption(*caption.control, caption.text);
    nameControlsByTheirLabels();
    // What a reader speaks follows: the names no caption gives, and in place of the
    // tooltips, which stay as they are on screen, descriptions in English.
    const std::pair<QWidget*, QString> names[] = {
        {ui_->countdownBar, QStringLiteral("Start countdown")},
        {ui_->languageMenu, QStringLiteral("Language menu")},
    };
    for (const auto& [control, name] : names)
        control->setAccessibleName(name);
    const std::pair<QWidget*, QString> descriptions[] = {
        {ui_->countBox, QStringLiteral("Type the number of decimal digits or iterations to calculate")},
        {ui_->methodList,
         QStringLiteral("Choose a method of calculation. Some methods calculate more decimals.")},
        {ui_->startButton,
         QStringLiteral("Start the calculation. For safety, click as many times as it takes for "
                        "the blue bar to disappear.")},
    };
    for (const auto& [control, description] : descriptions)
        control->setAccessibleDescription(description);
}

void MainWindow::onSpanishEntryChosen()
{
    const MessageBoxAnswer answer =
        messages_.show(QStringLiteral("¿Realmente desea cambiar el idioma a Español?"),
                       {MessageBoxButtons::YesNo}, QStringLiteral("Suceso"));
    if (answer != MessageBoxAnswer::Yes)
        return;
    // A fresh program shows the window in Spanish: the full edition's executable beside
    // this one, by its full path, never whatever a search of PATH would find.
    if (!programs_.start(executableBesideThisProgram(QStringLiteral("Tandrel"))))
        messages_.show(
            QStringLiteral(
                "No puedo acceder al ejecutable que se esta ejecutando en estos momentos. (tandrel.exe)"),
            {MessageBoxButtons::Ok, MessageBoxIcon::Critical}, QStringLiteral("Error"));
    emit endRequested();
}

}  // namespace tandrel
