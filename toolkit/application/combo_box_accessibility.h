// SPDX-License-Identifier: MIT
#pragma once

namespace tandrel {

// Drop-down lists as assistive technology meets them: named by their own name (the
// caption of their label), whatever is chosen, with the choice as their value and the
// list of items below them. The toolkit names a list by its choice on this platform, so
// that once an item was chosen the list's own name was gone. For the application's
// life; a second call does nothing.
void installComboBoxAccessibility();

}  // namespace tandrel
