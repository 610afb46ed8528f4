// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

namespace tandrel {

// Keeps the window out of the desktop's task bar, each time it is shown. On X11 the
// window asks its window manager for _NET_WM_STATE_SKIP_TASKBAR; the toolkit has no
// flag of its own for it that leaves the frame as it is.
void keepOutOfTaskBar(QWidget& window);

}  // namespace tandrel
