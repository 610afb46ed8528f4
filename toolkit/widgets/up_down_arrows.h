// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace tandrel {

// Up and down arrows bound to a text box, their buddy: each click steps the value by the
// increment within the range, writes it into the box as text (the box raises its own
// change) and then raises `changed`. The Up and Down keys in the box click them too;
// as in a spin box, PageUp and PageDown step ten increments, and the wheel over the box
// or the arrows steps one increment a notch (ten with Ctrl). The box's text stays free
// to type. Assistive technology meets the arrows in their box, when it is a SpinTextBox
// (spin_text_box.h), and not on their own.
class UpDownArrows : public QWidget {
    Q_OBJECT

public:
    explicit UpDownArrows(QWidget* parent = nullptr);

    void setBuddy(QLineEdit* buddy);
    void setRange(int minimum, int maximum);
    void setIncrement(int increment);

    QLineEdit* buddy() const { return buddy_; }
    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }
    int increment() const { return increment_; }
    int value() const { return value_; }

    void stepUp() { stepBy(+1); }
    void stepDown() { stepBy(-1); }
    void stepBy(int steps);
    // Writes `value`, brought into the range, into the box as a step does.
    void setValue(double value);

signals:
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void turnWheel(QWheelEvent* event);

    QToolButton* up_;
    QToolButton* down_;
    QLineEdit* buddy_ = nullptr;
    int minimum_ = 0;
    int maximum_ = 100;
    int increment_ = 1;
    int value_ = 0;
    int wheelRemainder_ = 0;
};

}  // namespace tandrel
