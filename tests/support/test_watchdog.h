// SPDX-License-Identifier: MIT
#pragma once

namespace tandrel::testing {

// Ends the test program with a message naming the test when one test runs for more than
// two minutes (a lock that never opens, a dialog nobody answers, a program that never
// ends), instead of leaving the suite blocked until ctest gives up on it; every program
// the test program started, and what they started, ends with it. Call once, after
// GoogleTest is initialised.
void watchEveryTest();

}  // namespace tandrel::testing
