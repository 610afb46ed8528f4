// SPDX-License-Identifier: MIT
#include "float_progress_bar.h"

#include <QPainter>
#include <QStyleOptionProgressBar>
#include <cmath>

namespace tandrel {
namespace {

// The style draws whole steps; this many is finer than any bar is wide.
constexpr int kStyleSteps = 100000;

}  // namespace

FloatProgressBar::FloatProgressBar(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

bool FloatProgressBar::accepts(float minimum, float maximum, float value)
{
    return std::isfinite(minimum) && std::isfinite(maximum) && minimum < maximum && value >= minimum
           && value <= maximum;
}

bool FloatProgressBar::setMinimum(double minimum)
{
    const auto stored = static_cast<float>(minimum);
    if (!accepts(stored, maximum_, value_))
        return false;
    minimum_ = stored;
    update();
    return true;
}

bool FloatProgressBar::setMaximum(double maximum)
{
    const auto stored = static_cast<float>(maximum);
    if (!accepts(minimum_, stored, value_))
        return false;
    maximum_ = stored;
    update();
    return true;
}

bool FloatProgressBar::setValue(double value)
{
    const auto stored = static_cast<float>(value);
    if (!accepts(minimum_, maximum_, stored))
        return false;
    value_ = stored;
    update();
    return true;
}

void FloatProgressBar::paintEvent(QPaintEvent*)
{
    QStyleOptionProgressBar option;
    option.initFrom(this);
    option.minimum = 0;
    option.maximum = kStyleSteps;
    const double share = (double{value_} - minimum_) / (double{maximum_} - minimum_);
    option.progress = static_cast<int>(std::lround(share * kStyleSteps));
    option.textVisible = false;
    option.state |= QStyle::State_Horizontal;
    QPainter painter(this);
    style()->drawControl(QStyle::CE_ProgressBar, &option, &painter, this);
}

}  // namespace tandrel
