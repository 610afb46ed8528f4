// SPDX-License-Identifier: MIT
#include "leibniz_window.h"

#include <QCoreApplication>

#include "engine/leibniz_series.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/number_text.h"
#include "platform/runtime/output_files.h"
#include "platform/toolkit/classic_font.h"
#include "platform/toolkit/display_pacer.h"
#include "platform/toolkit/message_boxes.h"
#include "platform/toolkit/window_frame.h"
#include "windows/edition.h"
#include "windows/leibniz/duration_text.h"
#include "windows/leibniz/ui_leibniz_window.h"
#include "windows/unsaved_result.h"

namespace tandrel {
namespace {

// The two kinds of a run's work, each as long as it takes.
double runWork(double steps)
{
    const LeibnizWork work = leibnizWork(steps);
    return work.divisions + work.additions * kDivisionsPerAddition;
}

}  // namespace

LeibnizWindow::LeibnizWindow(const Edition& edition, QString countText, Clock& clock, DisplayPacer& pacer,
                             OutputFiles& files, MessageBoxes& messages)
    : clock_(clock), pacer_(pacer), files_(files), messages_(messages),
      ui_(std::make_unique<Ui::LeibnizWindow>()), countText_(std::move(countText))
{
    setFont(classicFont(9.75));
    ui_->setupUi(this);
    ui_->runButton->setFont(classicFont(8.25));
    setFixedDialogFrame(*this);
    setEditionIcon(*this, edition);
    countdownTimer_.setInterval(1000);

    connect(&countdownTimer_, &QTimer::timeout, this, &LeibnizWindow::onCountdownTick);
    connect(ui_->exitButton, &QPushButton::clicked, this, &LeibnizWindow::onExitClicked);
    connect(ui_->runButton, &QPushButton::clicked, this, &LeibnizWindow::onRunClicked);

    onLoad();
}

LeibnizWindow::~LeibnizWindow() = default;

void LeibnizWindow::onLoad()
{
    countdownTimer_.stop();
    countdownTimer_.start();
    ticks_ = 0;
}

void LeibnizWindow::onCountdownTick()
{
    ui_->progressBar->setMaximum(5);
    ++ticks_;
    if (ticks_ == 5) {
        countdownTimer_.stop();
        ui_->cancelButton->setEnabled(false);
        ui_->cancelButton->repaint();
        ui_->exitButton->setEnabled(false);
        ui_->exitButton->repaint();
        ui_->runButton->click();
    } else {
        ui_->progressBar->setValue(ticks_);
    }
}

void LeibnizWindow::onRunClicked()
{
    // One run per window: the events let in during a run can never start another.
    if (running_ || ran_)
        return;
    running_ = true;
    ran_ = true;
    const LeibnizOutcome outcome = runLeibniz(countText_.toStdString(), *this, files_);
    running_ = false;
    if (outcome.stopped) {
        // The earlier result stays. Asked to close, this window asks for the end of the
        // program; the end of the program, come during the run, left it to go now.
        if (deleteWhenStopped_)
            deleteLater();
        else
            emit endRequested();
        return;
    }
    reportOutcome(outcome);
}

void LeibnizWindow::stopRun()
{
    stopAsked_ = true;
}

void LeibnizWindow::stopRunAndDelete()
{
    stopAsked_ = true;
    deleteWhenStopped_ = true;
}

bool LeibnizWindow::stopRequested()
{
    return stopAsked_;
}

void LeibnizWindow::runStarting(double count)
{
    ui_->progressBar->setMaximum(count);
    count_ = count;
}

void LeibnizWindow::calculating()
{
    ui_->statusBox->setText(QStringLiteral("Calculando decimales de Pi..."));
    ui_->statusBox->repaint();
    startSeconds_ = clock_.seconds();
}

bool LeibnizWindow::checkpointWanted()
{
    // Only the checkpoints a screen shows: those of a display frame, and the last one,
    // which stays on screen. The others pass by unseen.
    return pacer_.frameDue();
}

void LeibnizWindow::checkpointReached(std::int64_t k, double approximation, bool last)
{
    display(workOut(k, approximation));
    // Between frames the window answers the system: it repaints what was uncovered and
    // replies to the window manager and to accessibility queries. Clicks and keys wait
    // in the queue until the run is over.
    if (!last && !stopRequested())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

LeibnizWindow::Checkpoint LeibnizWindow::workOut(std::int64_t k, double approximation) const
{
    // Two readings of the clock, as the window has always made them: one for the
    // estimate, a second one for the elapsed time. A second that turns between them
    // shows in the remaining time, which is the estimate less the second reading. The
    // estimate is the elapsed time over the work done, times the work of the count: up
    // to the crossover, where the steps go one by one, the work is the step number.
    const double estimate =
        (static_cast<double>(clock_.seconds() - startSeconds_) / runWork(static_cast<double>(k)))
        * runWork(count_);
    const std::int64_t elapsed = clock_.seconds() - startSeconds_;
    return {.k = k,
            .approximation = approximation,
            .estimate = estimate,
            .elapsed = static_cast<double>(elapsed),
            .remaining = estimate - static_cast<double>(elapsed)};
}

namespace {

// A box whose text stays as it was needs no repaint: the screen shows it already.
void showText(QLineEdit& box, const QString& text)
{
    if (box.text() == text)
        return;
    box.setText(text);
    box.repaint();
}

}  // namespace

void LeibnizWindow::display(const Checkpoint& values)
{
    ui_->progressBar->setValue(static_cast<double>(values.k));
    showText(*ui_->stepBox,
             QString::fromStdString(numberText(values.k)) + QStringLiteral(" decimales de ") + countText_);
    showText(*ui_->approximationBox, QString::fromStdString(numberText(values.approximation)));
    showText(*ui_->estimateBox, QString::fromStdString(durationText(values.estimate)));
    showText(*ui_->elapsedBox, QString::fromStdString(durationText(values.elapsed)));
    showText(*ui_->remainingBox, QString::fromStdString(durationText(values.remaining)));
}

void LeibnizWindow::finished()
{
    ui_->exitButton->setEnabled(true);
    ui_->cancelButton->setText(QStringLiteral("Terminado..."));
    ui_->exitButton->repaint();
}

void LeibnizWindow::reportOutcome(const LeibnizOutcome& outcome)
{
    if (!outcome.countValid) {
        // What happened comes first and the count last, cut short when long: a count
        // of any length leaves the verdict in view and the status whole.
        constexpr qsizetype kCountShown = 40;
        const QString count =
            countText_.size() > kCountShown ? countText_.left(kCountShown) + QStringLiteral("…") : countText_;
        ui_->statusBox->setText(
            QStringLiteral("No se ha calculado nada: el número de iteraciones no es válido («%1»).")
                .arg(count));
        ui_->statusBox->setCursorPosition(0);
    }
    if (outcome.fileFailed)
        reportUnsavedResult(messages_, files_.drives(), kLeibnizResultPath, outcome.resultLines);
}

void LeibnizWindow::onExitClicked()
{
    const MessageBoxAnswer answer =
        messages_.show(QStringLiteral("¿Está seguro de que desea salir?"),
                       {MessageBoxButtons::YesNo, MessageBoxIcon::Question}, QStringLiteral("Pregunta"));
    if (answer == MessageBoxAnswer::Yes)
        emit endRequested();
}

}  // namespace tandrel
