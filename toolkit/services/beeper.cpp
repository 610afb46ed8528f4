// SPDX-License-Identifier: MIT
#include "beeper.h"

#include <QApplication>

namespace tandrel {

void QtBeeper::beep()
{
    QApplication::beep();
}

}  // namespace tandrel
