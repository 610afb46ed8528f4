// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace tandrel {

// Text a user typed, as the program echoes it on a terminal: control characters and
// invisible formatting (terminal escapes, bidirectional overrides, line separators)
// written out as \x1b or \u202e, so that an echo can neither drive the terminal nor
// disguise what was typed; a byte that is no part of valid UTF-8 (see argumentText) as
// \xe9. Everything else stays as typed.
QString shownOnATerminal(const QString& typed);

}  // namespace tandrel
