// SPDX-License-Identifier: MIT
#pragma once

#include <QMenu>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/leibniz/run.h"
#include "windows/leibniz/leibniz_run_thread.h"

namespace tandrel {

namespace Ui {
class LeibnizWindow;
}

class Clock;
class DisplayPacer;
class Edition;
class MessageBoxes;
class OutputFiles;

// The window of a Leibniz run for the count it is given: counts down five seconds, runs
// the series on a thread of its own, and shows where it is. Its event loop goes on
// during the run: it repaints, answers the window manager and accessibility, and drops a click on its
// disabled buttons; a close request ends the program (see Program).
class LeibnizWindow : public QWidget, private LeibnizObserver {
    Q_OBJECT

public:
    LeibnizWindow(const Edition& edition, QString countText, LeibnizEngine& engine, Clock& clock,
                  DisplayPacer& pacer, OutputFiles& files, MessageBoxes& messages);
    ~LeibnizWindow() override;

    Ui::LeibnizWindow& ui() { return *ui_; }

    // Public so that tests tick the countdown, or bring a display frame about, instead of
    // waiting for them.
    void onCountdownTick();
    void onFrameTick();

    // From the fifth tick until the run's outcome has come back.
    bool isRunning() const { return running_; }
    // Stops the run and waits for it, within microseconds: the result file is then no
    // longer written to, and the earlier result stays.
    void stopRun();

    // The approximation box's context menu: the box's own, and once the run has ended,
    // "Ver la convergencia..." for its count (when a convergence is drawn for it).
    std::unique_ptr<QMenu> approximationMenu();

signals:
    // The user asked to end the program.
    void endRequested();
    // The user asked for the convergence chart of the run's `count` of steps.
    void convergenceWindowRequested(std::int64_t count);

private:
    void onLoad();
    void onExitClicked();
    void onRunClicked();
    void onRunEnded(const LeibnizOutcome& outcome);
    void onApproximationMenuRequested(const QPoint& position);

    // The run's notifications, on this window's thread.
    void runStarting(double count) override;
    void calculating() override;
    void checkpointReached(const StepNumber& k, double approximation, bool last) override;
    void finished() override;
    void reportOutcome(const LeibnizOutcome& outcome);

    Clock& clock_;
    DisplayPacer& pacer_;
    OutputFiles& files_;
    MessageBoxes& messages_;
    std::unique_ptr<Ui::LeibnizWindow> ui_;
    QTimer countdownTimer_;
    // A display frame during the run: when the pacer says one is due, the run is asked for
    // the next checkpoint it passes.
    QTimer frameTimer_;
    QString countText_;
    // The count as the run takes it, read once from the text; nothing for a text that is
    // no number.
    std::optional<LeibnizCount> count_;
    int ticks_ = 0;
    std::int64_t startSeconds_ = 0;
    bool running_ = false;
    bool ran_ = false;
    LeibnizRunThread run_;
    // Known once the run has ended.
    std::optional<std::int64_t> convergenceCount_;
};

}  // namespace tandrel
