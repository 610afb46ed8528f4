// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>

class QWidget;

namespace tandrel {

// The program's icon at every size the build drew it in.
QIcon programIcon();

// Gives the window the program's icon.
void setProgramIcon(QWidget& window);

}  // namespace tandrel
