// SPDX-License-Identifier: MIT
#pragma once

#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "engine/leibniz.h"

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
// the series in one go and shows where it is.
class LeibnizWindow : public QWidget, private LeibnizObserver {
    Q_OBJECT

public:
    LeibnizWindow(const Edition& edition, QString countText, Clock& clock, DisplayPacer& pacer,
                  OutputFiles& files, MessageBoxes& messages);
    ~LeibnizWindow() override;

    Ui::LeibnizWindow& ui() { return *ui_; }

    // Public so that tests tick the countdown instead of waiting for it.
    void onCountdownTick();

    // While the run goes on, the window cannot go. A close request stops the run, and
    // the window then asks for the end of the program, the earlier result kept.
    bool isRunning() const { return running_; }
    void stopRun();
    // The program ends while the run is on the stack: the run stops, and the window
    // deletes itself once the run has returned.
    void stopRunAndDelete();

signals:
    // The user asked to end the program, or a close request stopped the run.
    void endRequested();

private:
    // The values of one checkpoint, worked out when a screen is to show them.
    struct Checkpoint {
        std::int64_t k;
        double approximation;
        double estimate;
        double elapsed;
        double remaining;
    };

    void onLoad();
    void onExitClicked();
    void onRunClicked();

    void runStarting(double count) override;
    void calculating() override;
    bool checkpointWanted() override;
    void checkpointReached(std::int64_t k, double approximation, bool last) override;
    void finished() override;
    bool stopRequested() override;
    Checkpoint workOut(std::int64_t k, double approximation) const;
    void display(const Checkpoint& values);
    void reportOutcome(const LeibnizOutcome& outcome);

    Clock& clock_;
    DisplayPacer& pacer_;
    OutputFiles& files_;
    MessageBoxes& messages_;
    std::unique_ptr<Ui::LeibnizWindow> ui_;
    QTimer countdownTimer_;
    QString countText_;
    int ticks_ = 0;
    std::int64_t startSeconds_ = 0;
    double count_ = 0;
    bool running_ = false;
    bool ran_ = false;
    bool stopAsked_ = false;
    bool deleteWhenStopped_ = false;
};

}  // namespace tandrel
