// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <optional>

namespace tandrel {

class Edition;

// The calculations without a window, for a shell or a script: the same engines and the
// same result files as the windows, the results printed on standard output, progress on
// standard error when that is a terminal, the Leibniz sums on `threads` worker threads.
// Each gives the program's exit status (see answerCommandLine). `count` is checked as a
// count whatever the edition.
int runLeibnizInTerminal(const QString& count, unsigned threads, const Edition& edition);
int runArchimedesInTerminal(const Edition& edition);
// The convergence table for `count` on standard output, as text or as comma-separated
// values, and its picture in the file at `picturePath` if given (which needs a
// QGuiApplication). The picture is written whole or not at all.
int runConvergenceInTerminal(const QString& count, bool csv, const std::optional<QString>& picturePath,
                             unsigned threads, const Edition& edition);

}  // namespace tandrel
