// SPDX-License-Identifier: MIT
#include "convergence_chart.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <algorithm>
#include <cmath>

#include "engine/convergence.h"
#include "runtime/number_text.h"

namespace tandrel {
namespace {

const QColor kEvenColour(0x1f, 0x4e, 0x9c);
const QColor kOddColour(0xe0, 0x8a, 0x1e);
const QColor kSeriesColour(0x80, 0x80, 0x80);
const QColor kGridColour(0xe4, 0xe4, 0xe4);
const QColor kTextColour(0x20, 0x20, 0x20);
const QColor kUpperBoundColour(0xc0, 0x39, 0x2b);
const QColor kLowerBoundColour(0x2e, 0x8b, 0x57);

constexpr double kTextSize = 15;
// Half the length of the stroke that stands for a curve of one point.
constexpr double kLonePointHalfWidth = 7;
// The frame runs from x = 110 to 1160 and from y = 92 to 632. The titles above, the power labels
// and axis names to the left and below, and the legend are placed in the margins this leaves, so
// moving an edge means checking them too.
constexpr QRectF kPlot(110, 92, 1050, 540);

// Sized in pixels, like the rectangles the text goes into. The fraction is cut off: the raised
// exponents ask for 15 x 0.72 = 10.8 and get 10.
QFont chartFont(double pixels, bool bold = false)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(static_cast<int>(pixels));
    font.setBold(bold);
    return font;
}

QString text(const std::string& bytes)
{
    return QString::fromStdString(bytes);
}

// 1 does not count as a power of ten here, so the first term gets no mark. 1000 is divided down to
// 1 and passes; 200 stops at 2 and fails.
bool isPowerOfTen(std::int64_t number)
{
    // Also keeps 0 out of the loop below, which would never end for it.
    if (number < 10)
        return false;
    while (number % 10 == 0)
        number /= 10;
    return number == 1;
}

// Where a number falls on a logarithmic axis of whole powers of ten, from 0 at
// 10^first to 1 at 10^last.
struct LogAxis {
    int first;
    int last;

    // On an axis from 10^0 to 10^4, 100 falls at (2 - 0) / (4 - 0) = 0.5. The value must be
    // positive and `last` above `first`; a value outside the axis gives a result below 0 or above
    // 1, which is not cut.
    double at(double value) const { return (std::log10(value) - first) / (last - first); }
};

// One drawing of one convergence. It holds references to the painter and the data, so both must
// outlive it; the axes are worked out once and shared by all the layers.
class Chart {
public:
    Chart(QPainter& painter, const Convergence& convergence);
    void draw();

private:
    // The pixel of a number of terms and an absolute error. Painter coordinates grow downwards, so
    // the height is taken away from the bottom edge. Callers that need one coordinate only pass 1
    // for the other, whose logarithm is 0.
    QPointF place(double terms, double error) const
    {
        return {kPlot.left() + x_.at(terms) * kPlot.width(), kPlot.bottom() - y_.at(error) * kPlot.height()};
    }
    void drawTitle();
    void drawGrid();
    void drawPowerOfTen(int exponent, QPointF anchor, Qt::Alignment alignment);
    void drawAxes();
    void drawBound(const ArchimedesBound& bound, const QColor& colour, bool labelAbove);
    void drawSeries();
    void drawCurve(int parity, const QColor& colour, double width);
    void drawPowersOfTen();
    void drawLegend();

    QPainter& painter_;
    const Convergence& convergence_;
    LogAxis x_;
    LogAxis y_;
};

// From 1 up to the first power of ten that is not below the count, 10 at least.
LogAxis termsAxis(std::int64_t count)
{
    // Starts at 10^1, so a count of 1 still has an axis of some width. 1000 gives 99, 9, 0 and
    // ends at 10^3, while 1001 gives 100, 10, 1, 0 and ends at 10^4.
    LogAxis axis{0, 1};
    // By the digits below the count, not by powers up to it, which would pass 64 bits.
    for (std::int64_t below = (count - 1) / 10; below > 0; below /= 10)
        ++axis.last;
    return axis;
}

// From the power of ten below the smallest error drawn up to 1.
LogAxis errorAxis(const Convergence& convergence)
{
    // The top of the axis stays at 1: the largest error of the series, after one term, is 4 - π,
    // about 0.86.
    double smallest = 1;
    for (const LeibnizApproximation& point : convergence.curve)
        smallest = std::min(smallest, std::abs(point.pi.error));
    for (const ArchimedesBound& bound : archimedesBounds())
        smallest = std::min(smallest, std::abs(bound.pi.error));
    // Rounded down so that the smallest error lies on or above the bottom edge: 0.0007 has the
    // logarithm -3.15 and the axis begins at 10^-4.
    return {static_cast<int>(std::floor(std::log10(smallest))), 0};
}

Chart::Chart(QPainter& painter, const Convergence& convergence)
    : painter_(painter), convergence_(convergence), x_(termsAxis(convergence.count)),
      y_(errorAxis(convergence))
{
}

void Chart::draw()
{
    // Pairs with the restore at the end: the caller gets its pen, brush, font and render hints
    // back.
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing);
    painter_.fillRect(QRectF(QPointF(0, 0), QSizeF(kConvergenceChartSize)), Qt::white);
    drawTitle();
    drawGrid();
    // The reference lines go under the curves, the even curve over the odd one, and the marks over
    // both. The frame comes after them, so that no stroke along an edge covers it.
    drawSeries();
    drawBound(archimedesBounds()[0], kUpperBoundColour, true);
    drawBound(archimedesBounds()[1], kLowerBoundColour, false);
    drawCurve(1, kOddColour, 1.6);
    drawCurve(0, kEvenColour, 2.4);
    drawPowersOfTen();
    drawAxes();
    drawLegend();
    painter_.restore();
}

void Chart::drawTitle()
{
    painter_.setPen(kTextColour);
    painter_.setFont(chartFont(22, true));
    painter_.drawText(QRectF(0, 14, kConvergenceChartSize.width(), 30), Qt::AlignCenter,
                      convergenceChartTitle());
    painter_.setFont(chartFont(kTextSize));
    painter_.drawText(
        QRectF(0, 48, kConvergenceChartSize.width(), 24), Qt::AlignCenter,
        QStringLiteral(
            "S_k: la suma en orden, en doble precisión, de los k primeros términos de 1 − 1/3 + 1/5 − "
            "1/7 + …, para k de 1 a %1")
            .arg(text(numberText(convergence_.count))));
}

void Chart::drawGrid()
{
    painter_.setPen(QPen(kGridColour, 1));
    for (int exponent = x_.first; exponent <= x_.last; ++exponent) {
        const double at = place(std::pow(10.0, exponent), 1).x();
        painter_.drawLine(QPointF(at, kPlot.top()), QPointF(at, kPlot.bottom()));
    }
    for (int exponent = y_.first; exponent <= y_.last; ++exponent) {
        const double at = place(1, std::pow(10.0, exponent)).y();
        painter_.drawLine(QPointF(kPlot.left(), at), QPointF(kPlot.right(), at));
    }
}

// "1", "10", then 10 with the exponent raised, as a mathematician writes it.
void Chart::drawPowerOfTen(int exponent, QPointF anchor, Qt::Alignment alignment)
{
    // By default the label is centred on the anchor and hangs below it, as the horizontal axis
    // needs; only AlignRight and AlignVCenter change that.
    const QFont base = chartFont(kTextSize);
    const QFont raised = chartFont(kTextSize * 0.72);
    const QString mantissa = exponent == 0 ? QStringLiteral("1") : QStringLiteral("10");
    // The hyphen that QString::number writes becomes a true minus sign, U+2212.
    const QString power = exponent == 0 || exponent == 1
                              ? QString()
                              : QString::number(exponent).replace(QLatin1Char('-'), QChar(0x2212));
    const double baseWidth = QFontMetricsF(base).horizontalAdvance(mantissa);
    const double raisedWidth = power.isEmpty() ? 0 : QFontMetricsF(raised).horizontalAdvance(power) + 1;
    const double width = baseWidth + raisedWidth;
    const double height = QFontMetricsF(base).height();
    double left = anchor.x() - width / 2;
    if (alignment & Qt::AlignRight)
        left = anchor.x() - width;
    double top = anchor.y();
    if (alignment & Qt::AlignVCenter)
        top = anchor.y() - height / 2;
    // Text drawn at a point sits on its baseline, so the top edge is moved down by the ascent. The
    // exponent shares this baseline, lifted by 15 x 0.42 = 6.3 pixels.
    const double baseline = top + QFontMetricsF(base).ascent();
    painter_.setFont(base);
    painter_.drawText(QPointF(left, baseline), mantissa);
    if (!power.isEmpty()) {
        painter_.setFont(raised);
        painter_.drawText(QPointF(left + baseWidth + 1, baseline - kTextSize * 0.42), power);
    }
}

void Chart::drawAxes()
{
    painter_.setPen(QPen(kTextColour, 1.2));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(kPlot);
    // Ticks at 2 to 9 times each power of ten, where a power of ten has room for them.
    const double decadeWidth = kPlot.width() / (x_.last - x_.first);
    // With 10 powers of ten a decade is 54 pixels high and has its small ticks; with 11 it is 49
    // and keeps only the long ones.
    const double decadeHeight = kPlot.height() / (y_.last - y_.first);
    for (int exponent = x_.first; exponent < x_.last; ++exponent)
        for (int times = 1; times < 10; ++times) {
            const double at = place(times * std::pow(10.0, exponent), 1).x();
            const double length = times == 1 ? 8 : 4;
            if (times == 1 || decadeWidth >= 50)
                painter_.drawLine(QPointF(at, kPlot.bottom()), QPointF(at, kPlot.bottom() - length));
        }
    for (int exponent = y_.first; exponent < y_.last; ++exponent)
        for (int times = 1; times < 10; ++times) {
            const double at = place(1, times * std::pow(10.0, exponent)).y();
            const double length = times == 1 ? 8 : 4;
            if (times == 1 || decadeHeight >= 50)
                painter_.drawLine(QPointF(kPlot.left(), at), QPointF(kPlot.left() + length, at));
        }
    painter_.setPen(kTextColour);
    for (int exponent = x_.first; exponent <= x_.last; ++exponent)
        drawPowerOfTen(exponent, QPointF(place(std::pow(10.0, exponent), 1).x(), kPlot.bottom() + 8),
                       Qt::AlignHCenter | Qt::AlignTop);
    // Every other power of ten where they would crowd each other.
    const int yStep = decadeHeight < 24 ? 2 : 1;
    // From the top down, so that 1 keeps its label when every other one is skipped, which begins
    // at 23 powers of ten (540 / 23 = 23.5 pixels).
    for (int exponent = y_.last; exponent >= y_.first; exponent -= yStep)
        drawPowerOfTen(exponent, QPointF(kPlot.left() - 10, place(1, std::pow(10.0, exponent)).y()),
                       Qt::AlignRight | Qt::AlignVCenter);

    painter_.setFont(chartFont(kTextSize + 1));
    painter_.drawText(QRectF(kPlot.left(), kPlot.bottom() + 32, kPlot.width(), 26), Qt::AlignCenter,
                      QStringLiteral("k, términos sumados"));
    // The origin moves to the middle of the left margin and turns, so the text reads upwards,
    // centred on the plot. Without the restore the legend would be drawn turned as well.
    painter_.save();
    painter_.translate(26, kPlot.center().y());
    painter_.rotate(-90);
    painter_.drawText(QRectF(-kPlot.height() / 2, -13, kPlot.height(), 26), Qt::AlignCenter,
                      QStringLiteral("|π − 4 × S_k|"));
    painter_.restore();
}

// A bound's error, the same whatever the count: a horizontal line across the plot.
void Chart::drawBound(const ArchimedesBound& bound, const QColor& colour, bool labelAbove)
{
    const double at = place(1, std::abs(bound.pi.error)).y();
    painter_.setPen(QPen(colour, 1.6, Qt::DashLine));
    painter_.drawLine(QPointF(kPlot.left(), at), QPointF(kPlot.right(), at));
    painter_.setPen(colour);
    painter_.setFont(chartFont(kTextSize));
    // The label's box ends 2 pixels above the line or begins 2 pixels below it, and stops 8 pixels
    // short of the right edge.
    const QRectF label(kPlot.left(), labelAbove ? at - 22 : at + 2, kPlot.width() - 8, 20);
    painter_.drawText(label, Qt::AlignRight | (labelAbove ? Qt::AlignBottom : Qt::AlignTop),
                      QStringLiteral("%1: %2").arg(
                          QString::fromUtf8(bound.name.data(), static_cast<qsizetype>(bound.name.size())),
                          text(numberText(std::abs(bound.pi.error)))));
}

// What the error would be if the sum were exact: very nearly 1/k. Cut where it leaves
// the plot, by hand: an SVG picture takes no clipping.
void Chart::drawSeries()
{
    painter_.setPen(QPen(kSeriesColour, 1.4, Qt::DotLine));
    // On two logarithmic axes 1/k is a straight line, so its two ends are enough. With a count of
    // 10^6 and a bottom edge at 10^-4 it stops at k = 10^4, where it meets that edge.
    const double last = std::min(static_cast<double>(convergence_.count), std::pow(10.0, -y_.first));
    painter_.drawLine(place(1, 1), place(last, 1 / last));
}

// Joins the points whose number of terms is even (`parity` 0) or odd (1), in the order the curve
// holds them. With no such point the path stays empty and nothing is drawn.
void Chart::drawCurve(int parity, const QColor& colour, double width)
{
    QPainterPath path;
    for (const LeibnizApproximation& point : convergence_.curve) {
        if (point.terms % 2 != parity)
            continue;
        const QPointF at = place(static_cast<double>(point.terms), std::abs(point.pi.error));
        if (path.elementCount() == 0)
            path.moveTo(at);
        else
            path.lineTo(at);
    }
    painter_.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter_.setBrush(Qt::NoBrush);
    // A curve of one point (k = 1 and 2 for a count of 2) is drawn as a piece of the
    // curve, as the legend shows it, within the plot: a dot would read as the mark of a
    // power of ten.
    if (path.elementCount() == 1) {
        const QPointF at(path.elementAt(0));
        // The first term lies on the left edge, x = 110, so its stroke is cut to run from 110 to
        // 117.
        painter_.drawLine(QPointF(std::max(at.x() - kLonePointHalfWidth, kPlot.left()), at.y()),
                          QPointF(std::min(at.x() + kLonePointHalfWidth, kPlot.right()), at.y()));
    } else {
        painter_.drawPath(path);
    }
}

void Chart::drawPowersOfTen()
{
    painter_.setPen(QPen(Qt::white, 1.5));
    // Powers of ten from 10 up are even, so the marks fall on the even curve and take its colour,
    // with a white ring to set them off.
    painter_.setBrush(kEvenColour);
    for (const LeibnizApproximation& line : convergence_.table)
        if (isPowerOfTen(line.terms))
            painter_.drawEllipse(place(static_cast<double>(line.terms), std::abs(line.pi.error)), 5, 5);
}

void Chart::drawLegend()
{
    struct Entry {
        QString label;
        QPen pen;
        bool marker;
    };
    const Entry entries[] = {
        {QStringLiteral("k par"), QPen(kEvenColour, 2.4), false},
        {QStringLiteral("k impar"), QPen(kOddColour, 1.6), false},
        {QStringLiteral("potencias de diez"), QPen(Qt::white, 1.5), true},
        {QStringLiteral("1/k: la serie sin redondeos"), QPen(kSeriesColour, 1.4, Qt::DotLine), false},
    };
    // One row under the axis: it never hides a line of the plot.
    painter_.setFont(chartFont(kTextSize));
    const QFontMetricsF metrics(painter_.font());
    constexpr double kSample = 30;
    constexpr double kGap = 10;
    constexpr double kSpacing = 32;
    // The row is measured first and then centred under the plot. Each entry adds its sample, gap,
    // label and the space after it; the last space is taken off again, or the row would sit 16
    // pixels too far left.
    double width = 0;
    for (const Entry& entry : entries)
        width += kSample + kGap + metrics.horizontalAdvance(entry.label) + kSpacing;
    width -= kSpacing;
    double left = kPlot.center().x() - width / 2;
    const double middle = kConvergenceChartSize.height() - 24;
    for (const Entry& entry : entries) {
        painter_.setPen(entry.pen);
        if (entry.marker) {
            painter_.setBrush(kEvenColour);
            painter_.drawEllipse(QPointF(left + kSample / 2, middle), 5, 5);
        } else {
            painter_.drawLine(QPointF(left, middle), QPointF(left + kSample, middle));
        }
        left += kSample + kGap;
        // The entry's own pen would write the label in the sample's colour, which is white for the
        // powers of ten.
        painter_.setPen(kTextColour);
        const double labelWidth = metrics.horizontalAdvance(entry.label);
        painter_.drawText(QRectF(left, middle - 12, labelWidth + 2, 24), Qt::AlignLeft | Qt::AlignVCenter,
                          entry.label);
        left += labelWidth + kSpacing;
    }
}

}  // namespace

void drawConvergenceChart(QPainter& painter, const Convergence& convergence)
{
    // The Chart lives only for this statement, so the references it holds stay valid throughout.
    Chart(painter, convergence).draw();
}

QString convergenceChartTitle()
{
    return QStringLiteral("Serie de Leibniz: el error de 4 × S_k frente a π");
}

}  // namespace tandrel
