#pragma once

#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "archimedes.h"

namespace tandrel {

namespace Ui {
class ArchimedesWindow;
}

class Program;

// The window of an Archimedes run: starts it by itself at the fourth tick of its timer
// and shows its progress, its start time, a one-off time estimate and, when asked to,
// the columns of the addition. The main window stays open beside it.
class ArchimedesWindow : public QWidget, private ArchimedesObserver {
    Q_OBJECT

public:
    explicit ArchimedesWindow(Program& program);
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
    void showStartTime() override;
    void thousandStep(std::int64_t k) override;
    bool askToContinue() override;
    void beginAdditionDisplay() override;
    bool extraInformationOn() override;
    void showColumn(int a, int b, int c, int llevada) override;
    void repaintWindow() override;

    void makeEstimate();
    void repaintWhenDue();

    Program& program_;
    std::unique_ptr<Ui::ArchimedesWindow> ui_;
    QTimer startTimer_{this};
    int ticks_ = 0;
    ArchimedesValues values_;
    bool repaintOwed_ = false;
};

}  // namespace tandrel
