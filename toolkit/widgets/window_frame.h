// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

namespace tandrel {

// A fixed-size dialog frame at the window's designed inner size: a close box, no
// minimise or maximise button, and no resizing by the user.
void setFixedDialogFrame(QWidget& window);

}  // namespace tandrel
