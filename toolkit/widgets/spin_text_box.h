// SPDX-License-Identifier: MIT
#pragma once

#include <QLineEdit>

namespace tandrel {

class UpDownArrows;

// A one-line text box with up/down arrows bound to it (UpDownArrows::setBuddy): for
// assistive technology the two are one spin button, the box's text its text, with the
// number in the box (or where the arrows stand, when the box holds none) as its value,
// the arrows' range as its bounds, and their steps as its Increase and Decrease.
class SpinTextBox : public QLineEdit {
    Q_OBJECT

public:
    explicit SpinTextBox(QWidget* parent = nullptr);

    // The arrows bound to the box, if any.
    UpDownArrows* arrows() const;
    // The value a reader reads.
    double value() const;
    // Where the character at `offset` stands on the screen.
    QRect characterRect(int offset) const;
};

}  // namespace tandrel
