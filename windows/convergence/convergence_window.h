// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>
#include <cstdint>
#include <memory>

#include "engine/convergence.h"

namespace tandrel {

namespace Ui {
class ConvergenceWindow;
}

class Edition;
class MessageBoxes;
class SaveFileDialog;

// The chart of how 4 x S_k closed in on Pi up to a run's count (1 to kLargestWholeCount),
// summed on `threads` worker threads, which the user can save as a PNG or an SVG picture,
// and its values as text in a table beside it, for a reader who cannot see the chart.
class ConvergenceWindow : public QWidget {
    Q_OBJECT

public:
    ConvergenceWindow(const Edition& edition, std::int64_t count, unsigned threads,
                      SaveFileDialog& saveDialog, MessageBoxes& messages);
    ~ConvergenceWindow() override;

    Ui::ConvergenceWindow& ui() { return *ui_; }
    const Convergence& convergence() const { return convergence_; }

private:
    void onSaveClicked();
    void onValuesClicked();
    void fillValuesTable();

    SaveFileDialog& saveDialog_;
    MessageBoxes& messages_;
    std::unique_ptr<Ui::ConvergenceWindow> ui_;
    Convergence convergence_;
    int widthWithoutValues_ = 0;
};

}  // namespace tandrel
