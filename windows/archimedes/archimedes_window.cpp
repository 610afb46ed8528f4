// SPDX-License-Identifier: MIT
#include "archimedes_window.h"

#include <QLabel>
#include <initializer_list>

#include "runtime/clock.h"
#include "runtime/number_text.h"
#include "runtime/output_files.h"
#include "toolkit/application/accessible_tree.h"
#include "toolkit/services/display_pacer.h"
#include "toolkit/services/message_boxes.h"
#include "toolkit/widgets/classic_font.h"
#include "toolkit/widgets/task_bar.h"
#include "toolkit/widgets/window_frame.h"
#include "windows/archimedes/ui_archimedes_window.h"
#include "windows/edition.h"
#include "windows/unsaved_result.h"

namespace tandrel {

namespace {

// The tick that starts the run.
constexpr int kRunTick = 4;

// These labels take the size of their text, wherever the font puts it.
void sizeToText(std::initializer_list<QLabel*> labels)
{
    for (QLabel* label : labels)
        label->adjustSize();
}

}  // namespace

ArchimedesWindow::ArchimedesWindow(const Edition& edition, Clock& clock, DisplayPacer& pacer,
                                   OutputFiles& files, MessageBoxes& messages)
    : clock_(clock), pacer_(pacer), files_(files), messages_(messages),
      ui_(std::make_unique<Ui::ArchimedesWindow>())
{
    ui_->setupUi(this);
    ui_->carryDigit->setFont(classicFont(9.75, true));
    sizeToText({ui_->stepLabel, ui_->progressLabel, ui_->topDigit, ui_->plusSign, ui_->bottomDigit,
                ui_->sumDigit, ui_->carryDigit});
    setFixedDialogFrame(*this);
    keepOutOfTaskBar(*this);
    setEditionIcon(*this, edition);
    startTimer_.setObjectName(QStringLiteral("startTimer"));
    startTimer_.setInterval(1000);

    connect(&startTimer_, &QTimer::timeout, this, &ArchimedesWindow::onStartTimerTick);
    connect(ui_->runButton, &QPushButton::clicked, this, &ArchimedesWindow::onRunClicked);
    // Never shown, and clicked by the fourth tick alone.
    leaveOutOfAccessibleTree(*ui_->runButton);

    startTimer_.start();
}

ArchimedesWindow::~ArchimedesWindow() = default;

void ArchimedesWindow::onStartTimerTick()
{
    // Ticks go on counting after the run, also while its error question is open, and
    // never come back to 4.
    ++ticks_;
    if (ticks_ == kRunTick)
        ui_->runButton->click();
}

void ArchimedesWindow::onRunClicked()
{
    // One run, at the fourth tick: a click of the hidden button at any other time, or
    // during the run while its question is open, starts nothing.
    if (ticks_ != kRunTick || ran_)
        return;
    ran_ = true;
    estimatePending_ = true;
    const ArchimedesOutcome outcome = runArchimedes(values_, *this, files_);
    // What stays on screen is what the run set last.
    if (repaintOwed_) {
        repaint();
        repaintOwed_ = false;
    }
    if (outcome.digitFileFailed)
        reportUnsavedResult(messages_, files_.drives(), kArchimedesDigitPath);
    if (outcome.sumFileFailed)
        reportUnsavedResult(messages_, files_.drives(), kArchimedesSumPath);
}

bool ArchimedesWindow::setProgressMaximum(double maximum)
{
    return ui_->progressBar->setMaximum(maximum);
}

bool ArchimedesWindow::setProgressValue(double value)
{
    return ui_->progressBar->setValue(value);
}

void ArchimedesWindow::divisionStarting()
{
    startSeconds_ = clock_.seconds();
    ui_->startedBox->setText(QString::fromStdString(clock_.timeOfDayText()));
}

void ArchimedesWindow::divisionStepReached(std::int64_t k)
{
    ui_->stepBox->setText(QString::fromStdString(numberText(k)));
    if (estimatePending_)
        makeEstimate();
    // One repaint shows the step and the estimate alike.
    repaintWhenDue();
}

void ArchimedesWindow::makeEstimate()
{
    // The first thousand steps took t - startSeconds_: the whole division, ten times that.
    const std::int64_t t = clock_.seconds();
    const double estimate = values_.steps * (static_cast<double>(t - startSeconds_) / 1000.0);
    ui_->estimateBox->setText(QString::fromStdString(numberText(estimate)));
    estimatePending_ = false;
}

bool ArchimedesWindow::askToContinue()
{
    return messages_.show(QStringLiteral("Ha habido un error. Seguimos?"), {MessageBoxButtons::YesNo})
           == MessageBoxAnswer::Yes;
}

void ArchimedesWindow::additionStarting()
{
    setWindowTitle(windowTitle() + QStringLiteral(" (Sumando resultados)"));
    ui_->additionFrame->show();
}

bool ArchimedesWindow::columnsShown()
{
    return ui_->extraInformationBox->isChecked();
}

void ArchimedesWindow::thousandthColumnAdded(int a, int b, int c, int carry)
{
    ui_->topDigit->setText(QString::number(a));
    ui_->bottomDigit->setText(QString::number(b));
    ui_->sumDigit->setText(QString::number(c));
    ui_->carryDigit->setText(QString::number(carry));
    sizeToText({ui_->topDigit, ui_->bottomDigit, ui_->sumDigit, ui_->carryDigit});
}

void ArchimedesWindow::columnAdded()
{
    repaintWhenDue();
}

void ArchimedesWindow::repaintWhenDue()
{
    // Ten thousand columns come in a few milliseconds: a repaint of each would cost
    // seconds, while a screen only shows one picture per frame. The last one owed is
    // painted when the run ends.
    repaintOwed_ = !pacer_.frameDue();
    if (!repaintOwed_)
        repaint();
}

}  // namespace tandrel
