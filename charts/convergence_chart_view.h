// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

namespace tandrel {

struct Convergence;

// Shows the convergence chart as large as the widget lets it, its proportions kept, on
// white: the same drawing as the picture saved.
class ConvergenceChartView : public QWidget {
    Q_OBJECT

public:
    explicit ConvergenceChartView(QWidget* parent = nullptr);

    // Shown until another is given; it must outlive the view.
    void setConvergence(const Convergence& convergence);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const Convergence* convergence_ = nullptr;
};

}  // namespace tandrel
