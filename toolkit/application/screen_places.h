// SPDX-License-Identifier: MIT
#pragma once

namespace tandrel {

// Tells the toolkit where each of the application's windows stands on the screen once
// the window manager has placed it, as the X server has it. A window manager should say
// so itself when it moves a window's frame; IceWM does not for the windows it keeps out
// of the task bar or above their owner, and the toolkit then keeps the place it asked
// for: assistive technology read the controls' places relative to the window, and
// anything mapped to the screen was off by the window's place. Does nothing but on X11;
// for the application's life, and a second call does nothing.
void followScreenPlaces();

}  // namespace tandrel
