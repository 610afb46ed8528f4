// SPDX-License-Identifier: MIT
#include "float_progress_bar.h"

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QPainter>
#include <QStyleOptionProgressBar>
#include <algorithm>
#include <cmath>

#include "toolkit/widgets/accessible_interface.h"

namespace tandrel {
namespace {

// The style draws whole steps; this many is finer than any bar is wide.
constexpr int kStyleSteps = 100000;

// What a screen reader learns of the bar, as of the toolkit's own progress bar: its role,
// and its value, minimum and maximum, which only the program sets.
class FloatProgressBarAccessible final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit FloatProgressBarAccessible(FloatProgressBar* bar)
        : QAccessibleWidget(bar, QAccessible::ProgressBar)
    {
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QVariant currentValue() const override { return bar().value(); }
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return bar().maximum(); }
    QVariant minimumValue() const override { return bar().minimum(); }
    // Any value of the range may come; a hundredth of it tells a screen reader how many
    // digits are worth saying, as for the toolkit's bar.
    QVariant minimumStepSize() const override
    {
        return (double{bar().maximum()} - double{bar().minimum()}) / 100.0;
    }

private:
    const FloatProgressBar& bar() const { return *static_cast<const FloatProgressBar*>(widget()); }
};

}  // namespace

FloatProgressBar::FloatProgressBar(QWidget* parent) : QWidget(parent)
{
    readAccessiblyThrough<FloatProgressBar, FloatProgressBarAccessible>();
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

bool FloatProgressBar::setRange(float minimum, float maximum)
{
    if (!(std::isfinite(minimum) && std::isfinite(maximum) && minimum < maximum))
        return false;
    minimum_ = minimum;
    maximum_ = maximum;
    const float value = std::clamp(value_, minimum_, maximum_);
    if (value != value_)
        setValue(value);
    update();
    return true;
}

bool FloatProgressBar::setMinimum(double minimum)
{
    return setRange(static_cast<float>(minimum), maximum_);
}

bool FloatProgressBar::setMaximum(double maximum)
{
    return setRange(minimum_, static_cast<float>(maximum));
}

bool FloatProgressBar::setValue(double value)
{
    const auto stored = static_cast<float>(value);
    if (!(stored >= minimum_ && stored <= maximum_))
        return false;
    const bool changed = stored != value_;
    value_ = stored;
    update();
    if (changed && isVisible()) {
        QAccessibleValueChangeEvent event(this, value_);
        QAccessible::updateAccessibility(&event);
    }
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
