// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <optional>

namespace tandrel {

class Edition;
class TerminalVoice;

// The calculations without a window, for a shell or a script: the same engines and the
// same result files as the windows, the results printed on standard output with lines
// ending in LF, where each file went on standard error, and progress there too when it is
// a terminal. Each gives the program's exit status (see answerCommandLine). `count` is
// checked as a count whatever the edition.
int runLeibnizInTerminal(const QString& count, const Edition& edition, const TerminalVoice& voice);
int runArchimedesInTerminal(const TerminalVoice& voice);
// The convergence table for `count` on standard output, as text or as comma-separated
// values, and its picture in the file at `picturePath` if given (as argumentText read
// it; drawing it needs a QGuiApplication). The picture is written whole or not at all,
// and a signal to end while it is drawn or saved keeps what the path held.
int runConvergenceInTerminal(const QString& count, bool csv, const std::optional<QString>& picturePath,
                             unsigned threads, const TerminalVoice& voice);

}  // namespace tandrel
