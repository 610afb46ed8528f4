// SPDX-License-Identifier: MIT
#include "up_down_arrows.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "runtime/text_to_number.h"
#include "toolkit/application/accessible_tree.h"

namespace tandrel {
namespace {

// As a spin box: PageUp and PageDown, and the wheel with Ctrl held, step ten times as far.
constexpr int kPageSteps = 10;
// The wheel's angle of one notch, in eighths of a degree.
constexpr int kWheelNotch = 120;

QToolButton* arrow(QWidget* parent, Qt::ArrowType type, const char* name, const QString& accessibleName)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setArrowType(type);
    button->setAccessibleName(accessibleName);
    // Held down, an arrow keeps stepping, as arrows beside a number do.
    button->setAutoRepeat(true);
    // The keyboard reaches the arrows through their box; the tab order stays the form's.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

}  // namespace

UpDownArrows::UpDownArrows(QWidget* parent)
    : QWidget(parent), up_(arrow(this, Qt::UpArrow, "up", QStringLiteral("Aumentar"))),
      down_(arrow(this, Qt::DownArrow, "down", QStringLiteral("Disminuir")))
{
    connect(up_, &QToolButton::clicked, this, &UpDownArrows::stepUp);
    connect(down_, &QToolButton::clicked, this, &UpDownArrows::stepDown);
    leaveOutOfAccessibleTree(*this);
}

void UpDownArrows::setBuddy(QLineEdit* buddy)
{
    if (buddy_)
        buddy_->removeEventFilter(this);
    buddy_ = buddy;
    if (buddy_)
        buddy_->installEventFilter(this);
}

void UpDownArrows::setRange(int minimum, int maximum)
{
    minimum_ = minimum;
    maximum_ = std::max(minimum, maximum);
    value_ = std::clamp(value_, minimum_, maximum_);
}

void UpDownArrows::setIncrement(int increment)
{
    increment_ = std::max(1, increment);
}

void UpDownArrows::stepBy(int steps)
{
    if (steps == 0)
        return;
    // The arrows step from the number in the box when it holds one, so that a count
    // typed by hand is where the next click starts; a fraction goes to the next whole
    // value in the direction of the step. A box that holds no number leaves them where
    // their last step put them.
    double from = value_;
    if (buddy_)
        if (const std::optional<double> typed = textToNumber(buddy_->text().toStdString()))
            from = steps > 0 ? std::floor(*typed) : std::ceil(*typed);
    setValue(from + static_cast<double>(steps) * increment_);
}

void UpDownArrows::setValue(double value)
{
    // Not a number stays where the arrows are.
    const double wanted = std::isnan(value) ? value_ : value;
    const int next = static_cast<int>(std::clamp<double>(wanted, minimum_, maximum_));
    const QString text = QString::number(next);
    // At the end of the range, over a box that already shows that end, a step changes
    // nothing.
    const bool unchanged = buddy_ ? buddy_->text() == text : next == value_;
    value_ = next;
    if (unchanged)
        return;
    if (buddy_)
        buddy_->setText(text);
    emit changed();
}

void UpDownArrows::turnWheel(QWheelEvent* event)
{
    // A fine wheel or a touchpad turns by less than a notch at a time: the parts add up.
    wheelRemainder_ += event->angleDelta().y();
    const int notches = wheelRemainder_ / kWheelNotch;
    wheelRemainder_ -= notches * kWheelNotch;
    stepBy(event->modifiers() & Qt::ControlModifier ? notches * kPageSteps : notches);
    event->accept();
}

bool UpDownArrows::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == buddy_ && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Up:
            up_->click();
            return true;
        case Qt::Key_Down:
            down_->click();
            return true;
        case Qt::Key_PageUp:
            stepBy(kPageSteps);
            return true;
        case Qt::Key_PageDown:
            stepBy(-kPageSteps);
            return true;
        default:
            break;
        }
    }
    if (watched == buddy_ && event->type() == QEvent::Wheel) {
        turnWheel(static_cast<QWheelEvent*>(event));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void UpDownArrows::wheelEvent(QWheelEvent* event)
{
    turnWheel(event);
}

void UpDownArrows::resizeEvent(QResizeEvent*)
{
    // The two arrows are drawn at the size of their buttons: over an odd height the
    // buttons share the middle row rather than one arrow coming out smaller.
    const int half = (height() + 1) / 2;
    up_->setGeometry(0, 0, width(), half);
    down_->setGeometry(0, height() - half, width(), half);
}

}  // namespace tandrel
