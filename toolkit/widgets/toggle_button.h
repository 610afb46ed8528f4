// SPDX-License-Identifier: MIT
#pragma once

#include <QPushButton>

namespace tandrel {

// A push button that stays down when pressed and comes up when pressed again. Through
// the accessibility interface its Toggle (or Press) action clicks it, as the pointer or
// the keyboard does (button_accessibility.h).
class ToggleButton : public QPushButton {
    Q_OBJECT

public:
    explicit ToggleButton(QWidget* parent = nullptr);
};

}  // namespace tandrel
