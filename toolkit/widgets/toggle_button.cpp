// SPDX-License-Identifier: MIT
#include "toggle_button.h"

namespace tandrel {

ToggleButton::ToggleButton(QWidget* parent) : QPushButton(parent)
{
    setCheckable(true);
}

}  // namespace tandrel
