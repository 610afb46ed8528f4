// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>
#include <QTimer>
#include <memory>
#include <optional>

class QFocusEvent;

namespace tandrel {

namespace Ui {
class MainWindow;
}

class Program;

// The main window: the method and the count of a run, the ten-press start, and the
// doors to every other window.
class MainWindow : public QDialog {
    Q_OBJECT

public:
    explicit MainWindow(Program& program);
    ~MainWindow() override;

    Ui::MainWindow& ui() { return *ui_; }

    // Public so that tests tick the blink instead of waiting for it.
    void onBlinkTick();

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
    void onSpanishEntryHovered();
    void onEnglishEntryHovered();
    void onSpanishEntryClicked();
    void onEnglishEntryClicked();

    bool leavesMethodList(const QFocusEvent& event) const;
    bool leibnizChosen() const;
    void updateEstimates();
    std::optional<double> count() const;
    void showTimeEstimate(std::optional<double> count);

    Program& program_;
    std::unique_ptr<Ui::MainWindow> ui_;
    QTimer blinkTimer_{this};
    bool blinkPhase_ = false;
};

}  // namespace tandrel
