// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

namespace tandrel {

// A horizontal progress bar on single-precision numbers of any range: a count of terms
// can far exceed the int range of QProgressBar. A range that would be empty, or a value
// outside the range, is refused and changes nothing; a new end of the range that passes
// the value takes the value with it, so that the bar shows it full (or empty). A screen reader
// reads it as a progress bar, with its value, minimum and maximum, and hears of a change
// of its value.
class FloatProgressBar : public QWidget {
    Q_OBJECT

public:
    explicit FloatProgressBar(QWidget* parent = nullptr);

    float minimum() const { return minimum_; }
    float maximum() const { return maximum_; }
    float value() const { return value_; }

    bool setMinimum(double minimum);
    bool setMaximum(double maximum);
    bool setValue(double value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Both ends at once, finite and the minimum below the maximum; the value taken along
    // where the range leaves it outside. False, and nothing changed, for any other.
    bool setRange(float minimum, float maximum);

    float minimum_ = 0;
    float maximum_ = 100;
    float value_ = 0;
};

}  // namespace tandrel
