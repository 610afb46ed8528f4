// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>
#include <QTimer>
#include <memory>
#include <optional>

#include "windows/edition.h"

class QFocusEvent;

namespace tandrel {

namespace Ui {
class MainWindow;
}

class Beeper;
class CalculationTimes;
class MessageBoxes;
class ProgramStarter;

// The main window: the method and the count of a run, the ten-press start, and the
// doors to every other window, which it asks the program to open.
class MainWindow : public QDialog {
    Q_OBJECT

public:
    MainWindow(const Edition& edition, MessageBoxes& messages, Beeper& beeper, ProgramStarter& programs,
               CalculationTimes& calculationTimes);
    ~MainWindow() override;

    Ui::MainWindow& ui() { return *ui_; }

    // Public so that tests tick the blink instead of waiting for it.
    void onBlinkTick();

signals:
    // The tenth press of the start button, with the count as the box holds it.
    void leibnizWindowRequested(const QString& countText);
    void archimedesWindowRequested();
    void helpWindowRequested();
    void aboutWindowRequested();
    // The user asked to end the program.
    void endRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void onLoad();
    void onMethodChosen();
    void onMethodListFocusIn();
    void onMethodListFocusOut();
    void onStartClicked();
    void onHelpClicked();
    void onAboutClicked();
    void onExitClicked();
    void onRefreshClicked();
    void onCountChanged();
    void onCountArrowsChanged();
    void onLanguageClicked();
    void onSpanishEntryPointedAt();
    void onEnglishEntryPointedAt();
    void onSpanishEntryChosen();
    void onEnglishEntryChosen();
    void onLanguageMenuDismissed();

    void nameControlsByTheirLabels();
    bool leavesMethodList(const QFocusEvent& event) const;
    bool leibnizChosen() const;
    void updateEstimates();
    std::optional<double> count() const;
    void showTimeEstimate();

    Edition edition_;
    MessageBoxes& messages_;
    Beeper& beeper_;
    ProgramStarter& programs_;
    CalculationTimes& calculationTimes_;
    std::unique_ptr<Ui::MainWindow> ui_;
    QTimer blinkTimer_{this};
    bool blinkPhase_ = false;
};

}  // namespace tandrel
