// SPDX-License-Identifier: MIT
#include "window_frame.h"

#include <QWidget>

namespace tandrel {

// Replaces all the window's flags, which hides a visible window, then locks its current size, so
// size it first.
void setFixedDialogFrame(QWidget& window)
{
    window.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    window.setFixedSize(window.size());
}

}  // namespace tandrel
