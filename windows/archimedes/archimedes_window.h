// SPDX-License-Identifier: MIT
#pragma once

#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "engine/archimedes.h"

namespace tandrel {

namespace Ui {
class ArchimedesWindow;
}

class Clock;
class DisplayPacer;
class Edition;
class MessageBoxes;
class OutputFiles;

// The window of an Archimedes run: starts it by itself at the fourth tick of its timer
// and shows its progress, its start time, a one-off time estimate and, when asked to,
// the columns of the addition. The main window stays open beside it.
class ArchimedesWindow : public QWidget, private ArchimedesObserver {
    Q_OBJECT

public:
    ArchimedesWindow(const Edition& edition, Clock& clock, DisplayPacer& pacer, OutputFiles& files,
                     MessageBoxes& messages);
    ~ArchimedesWindow() override;

    Ui::ArchimedesWindow& ui() { return *ui_; }
    // What the run leaves in the window: its step count and its two digit strings.
    const ArchimedesValues& values() const { return values_; }

    // Public so that tests tick the timer instead of waiting for it.
    void onStartTimerTick();

private:
    void onRunClicked();

    bool setProgressMaximum(double maximum) override;
    bool setProgressValue(double value) override;
    void divisionStarting() override;
    void divisionStepReached(std::int64_t k) override;
    bool askToContinue() override;
    void additionStarting() override;
    bool columnsShown() override;
    void thousandthColumnAdded(int a, int b, int c, int carry) override;
    void columnAdded() override;

    void makeEstimate();
    void repaintWhenDue();

    Clock& clock_;
    DisplayPacer& pacer_;
    OutputFiles& files_;
    MessageBoxes& messages_;
    std::unique_ptr<Ui::ArchimedesWindow> ui_;
    QTimer startTimer_{this};
    int ticks_ = 0;
    bool ran_ = false;
    ArchimedesValues values_;
    // Clock reading taken as the long division starts, and whether the one-off time
    // estimate of this run is still to be made.
    std::int64_t startSeconds_ = 0;
    bool estimatePending_ = false;
    bool repaintOwed_ = false;
};

}  // namespace tandrel
