// SPDX-License-Identifier: MIT
#pragma once

namespace tandrel {

// Push buttons as assistive technology meets them, with the toolkit's role, state and
// texts, but whose Press action (and a toggle button's Toggle) is a click of the button,
// as the pointer and the keyboard make: one click for each press, in order, once the
// action has returned. The toolkit's own Press shows the button down and clicks it a
// tenth of a second later, and a further Press meanwhile only starts that tenth again,
// so quick presses were lost; its Toggle flips the state without a click, which a
// handler of the click never hears of. For the application's life; a second call does
// nothing.
void installButtonAccessibility();

}  // namespace tandrel
