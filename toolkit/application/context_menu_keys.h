// SPDX-License-Identifier: MIT
#pragma once

namespace tandrel {

// Shift+F10 opens the context menu of the control with the focus, as the Menu key does:
// the classic desktop's key for it, which the toolkit does not know. For the
// application's life; a second call does nothing.
void openContextMenusWithShiftF10();

}  // namespace tandrel
