// SPDX-License-Identifier: MIT
#pragma once

namespace tandrel::testing {

// A test that ended a program has quit the application (Program::end), and from then on
// every event loop, a dialog's or a test's wait, returns at once until the application's
// own loop has run again. After such a test the application's loop runs once, for
// nothing, so that the next test finds the application as the first one did. Call once,
// with the application there, after GoogleTest is initialised.
void restoreTheApplicationLoopAfterEachTest();

}  // namespace tandrel::testing
