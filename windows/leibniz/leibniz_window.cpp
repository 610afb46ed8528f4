// SPDX-License-Identifier: MIT
#include "leibniz_window.h"

#include <QLineEdit>

#include "runtime/clock.h"
#include "runtime/number_text.h"
#include "runtime/output_files.h"
#include "toolkit/application/accessible_tree.h"
#include "toolkit/services/display_pacer.h"
#include "toolkit/services/message_boxes.h"
#include "toolkit/widgets/classic_font.h"
#include "toolkit/widgets/window_frame.h"
#include "windows/edition.h"
#include "windows/leibniz/checkpoint_times.h"
#include "windows/leibniz/duration_text.h"
#include "windows/leibniz/ui_leibniz_window.h"
#include "windows/unsaved_result.h"

namespace tandrel {
namespace {

// The countdown's tick that starts the run.
constexpr int kRunTick = 5;

// A screen shows a new picture at most this often.
constexpr int kFrameMs = 16;

// A box whose text stays as it was needs no repaint: the screen shows it already.
void showText(QLineEdit& box, const QString& text)
{
    if (box.text() == text)
        return;
    box.setText(text);
    box.repaint();
}

}  // namespace

LeibnizWindow::LeibnizWindow(const Edition& edition, QString countText, LeibnizEngine& engine, Clock& clock,
                             DisplayPacer& pacer, OutputFiles& files, MessageBoxes& messages)
    : clock_(clock), pacer_(pacer), files_(files), messages_(messages),
      ui_(std::make_unique<Ui::LeibnizWindow>()), countText_(std::move(countText)),
      count_(readLeibnizCount(countText_.toStdString())),
      run_(engine, *this, *this, [this](const LeibnizOutcome& outcome) { onRunEnded(outcome); })
{
    setFont(classicFont(9.75));
    ui_->setupUi(this);
    ui_->runButton->setFont(classicFont(8.25));
    setFixedDialogFrame(*this);
    setEditionIcon(*this, edition);
    countdownTimer_.setInterval(1000);
    frameTimer_.setInterval(kFrameMs);

    connect(&countdownTimer_, &QTimer::timeout, this, &LeibnizWindow::onCountdownTick);
    connect(&frameTimer_, &QTimer::timeout, this, &LeibnizWindow::onFrameTick);
    connect(ui_->exitButton, &QPushButton::clicked, this, &LeibnizWindow::onExitClicked);
    connect(ui_->runButton, &QPushButton::clicked, this, &LeibnizWindow::onRunClicked);
    // Never shown, and clicked by the fifth tick alone.
    leaveOutOfAccessibleTree(*ui_->runButton);
    ui_->approximationBox->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui_->approximationBox, &QWidget::customContextMenuRequested, this,
            &LeibnizWindow::onApproximationMenuRequested);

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
    if (ticks_ == kRunTick) {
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
    // One run per window, at the fifth tick: a click of the hidden button during the
    // countdown starts nothing.
    if (ticks_ != kRunTick || ran_)
        return;
    running_ = true;
    ran_ = true;
    run_.start(count_, files_);
    frameTimer_.start();
}

void LeibnizWindow::onFrameTick()
{
    // Only the checkpoints a screen shows: one a display frame, and the last one, which
    // stays on screen. The others pass by unseen.
    if (running_ && pacer_.frameDue())
        run_.wantCheckpoint();
}

void LeibnizWindow::stopRun()
{
    run_.stop();
}

void LeibnizWindow::runStarting(double count)
{
    ui_->progressBar->setMaximum(count);
}

void LeibnizWindow::calculating()
{
    ui_->statusBox->setText(QStringLiteral("Calculando decimales de Pi..."));
    ui_->statusBox->repaint();
    startSeconds_ = clock_.seconds();
}

void LeibnizWindow::checkpointReached(const StepNumber& k, double approximation, bool)
{
    const CheckpointTimes times =
        checkpointTimes(clock_, startSeconds_, k.nearestDouble(), count_ ? count_->number : 0.0);
    ui_->progressBar->setValue(k.nearestDouble());
    showText(*ui_->stepBox, QString::fromStdString(k.text()) + QStringLiteral(" decimales de ") + countText_);
    showText(*ui_->approximationBox, QString::fromStdString(numberText(approximation)));
    showText(*ui_->estimateBox, QString::fromStdString(durationText(times.estimate)));
    showText(*ui_->elapsedBox, QString::fromStdString(durationText(times.elapsed)));
    showText(*ui_->remainingBox, QString::fromStdString(durationText(times.remaining)));
}

void LeibnizWindow::finished()
{
    ui_->exitButton->setEnabled(true);
    ui_->cancelButton->setText(QStringLiteral("Terminado..."));
    ui_->exitButton->repaint();
    convergenceCount_ = count_ ? wholeCount(count_->steps.nearestDouble()) : std::nullopt;
}

std::unique_ptr<QMenu> LeibnizWindow::approximationMenu()
{
    std::unique_ptr<QMenu> menu(ui_->approximationBox->createStandardContextMenu());
    // The window's own, so that assistive technology finds it open in the window.
    menu->setParent(this, menu->windowFlags());
    if (convergenceCount_) {
        menu->addSeparator();
        const QAction* action = menu->addAction(QStringLiteral("Ver la convergencia..."));
        connect(action, &QAction::triggered, this,
                [this, count = *convergenceCount_] { emit convergenceWindowRequested(count); });
    }
    return menu;
}

void LeibnizWindow::onApproximationMenuRequested(const QPoint& position)
{
    // Shown as the box shows its own, without an event loop of its own: it goes once closed.
    QMenu* menu = approximationMenu().release();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(ui_->approximationBox->mapToGlobal(position));
}

void LeibnizWindow::onRunEnded(const LeibnizOutcome& outcome)
{
    running_ = false;
    frameTimer_.stop();
    // A stopped run was stopped by the end of the program: nothing is left to tell.
    if (!outcome.stopped)
        reportOutcome(outcome);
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
