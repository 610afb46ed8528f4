// SPDX-License-Identifier: MIT
#pragma once

#include <QPushButton>

namespace tandrel {

// A push button that stays down when pressed and comes up when pressed again. Through
// the accessibility interface its Toggle (or Press) action clicks it, as the pointer or
// the keyboard does, so that a screen reader's user gets what a click does: the
// toolkit's own action for a toggle only flips its state, and a handler of the click
// never hears of it.
class ToggleButton : public QPushButton {
    Q_OBJECT

public:
    explicit ToggleButton(QWidget* parent = nullptr);
};

}  // namespace tandrel
