// SPDX-License-Identifier: MIT
#pragma once

#include <QSize>

class QPainter;
class QString;

namespace tandrel {

struct Convergence;

// The chart's own size: pixels of a PNG, units of an SVG. A window shows it scaled.
inline constexpr QSize kConvergenceChartSize{1200, 750};

// Draws the convergence over (0, 0) to kConvergenceChartSize: |Pi - 4 x S_k| against k
// on logarithmic axes, the even and the odd counts of the curve apart, the powers of
// ten marked, 1/k for the series without rounding, and the errors of Archimedes'
// bounds as horizontal lines.
void drawConvergenceChart(QPainter& painter, const Convergence& convergence);

// The chart's title, which it shows at its top.
QString convergenceChartTitle();

}  // namespace tandrel
