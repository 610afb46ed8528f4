#pragma once

#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>

#include "leibniz.h"

namespace tandrel {

namespace Ui {
class LeibnizWindow;
}

class Program;

// The window of a Leibniz run for the count it is given: counts down five seconds, runs
// the series in one go and shows where it is.
class LeibnizWindow : public QWidget, private LeibnizObserver {
    Q_OBJECT

public:
    LeibnizWindow(Program& program, const QString& countText);
    ~LeibnizWindow() override;

    Ui::LeibnizWindow& ui() { return *ui_; }

    // Public so that tests tick the countdown instead of waiting for it.
    void onCountdownTick();

private:
    // The values of one checkpoint, worked out when it comes and shown when the
    // display is due.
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
    void checkpoint(std::int64_t k, double count, const std::string& countText,
                    double approximation) override;
    void finished() override;
    void display(const Checkpoint& values);
    void reportOutcome(const LeibnizOutcome& outcome);

    Program& program_;
    std::unique_ptr<Ui::LeibnizWindow> ui_;
    QTimer countdownTimer_;
    QString countText_;
    int ticks_ = 0;
    std::int64_t startSeconds_ = 0;
    std::optional<Checkpoint> unshown_;
};

}  // namespace tandrel
