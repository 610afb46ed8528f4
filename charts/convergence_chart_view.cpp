// SPDX-License-Identifier: MIT
#include "convergence_chart_view.h"

#include <QPainter>
#include <algorithm>

#include "charts/convergence_chart.h"

namespace tandrel {

// Paints a convergence chart fitted to the widget. The setter stores a pointer and requests a
// repaint; painting then reads the data through it, fills the widget with white and draws in the
// chart's own coordinates under a scaled painter.
ConvergenceChartView::ConvergenceChartView(QWidget* parent) : QWidget(parent)
{
    // Room for the window's table of values beside it on a small screen too.
    setMinimumSize(kConvergenceChartSize / 3);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void ConvergenceChartView::setConvergence(const Convergence& convergence)
{
    convergence_ = &convergence;
    update();
}

QSize ConvergenceChartView::sizeHint() const
{
    return kConvergenceChartSize * 0.7;
}

void ConvergenceChartView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!convergence_)
        return;
    const double scale = std::min(width() / double(kConvergenceChartSize.width()),
                                  height() / double(kConvergenceChartSize.height()));
    // The offset is in widget pixels, so it has to come before scale(): a widget of 1200 x 1000
    // gives scale 1 and offset (0, 125).
    painter.translate((width() - scale * kConvergenceChartSize.width()) / 2,
                      (height() - scale * kConvergenceChartSize.height()) / 2);
    painter.scale(scale, scale);
    drawConvergenceChart(painter, *convergence_);
}

}  // namespace tandrel
