// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "windows/edition.h"

namespace tandrel {

class TerminalVoice;

// What the program's arguments ask for: the window (no arguments of the program's own),
// or one of the things a shell or a script can have without a display. The toolkit's
// own options (-platform, -style, -display, -reverse, -qwindowgeometry...) are known
// and left to the toolkit; an option of one dash is a word, never a row of letters.
struct CommandLine {
    enum class Request { Window, Help, Version, Leibniz, Archimedes, Convergence, Mistake };
    Request request = Request::Window;
    // The count of a Leibniz run or of a convergence, as typed.
    QString count;
    // For a convergence: its table as comma-separated values, and the file its picture
    // goes to, if any.
    bool csv = false;
    std::optional<QString> picturePath;
    // What is wrong with the arguments, for a Mistake, in the language spoken.
    QString mistake;
    // The worker threads the user asked for: by --threads, else by TANDREL_THREADS.
    std::optional<unsigned> threads;
    // The arguments name the display or the window system for the toolkit, or its style.
    bool displayNamed = false;
    bool styleChosen = false;
};

// Reads the arguments (as argumentsOf gives them), and TANDREL_THREADS, whose value is
// checked as --threads's is, but for the usage and the version, which need no threads.
CommandLine readCommandLine(const QStringList& arguments, const TerminalVoice& voice);

// The text of --help, for the edition's program, in the language spoken.
QString usageText(const Edition& edition, const TerminalVoice& voice);

// Carries out every request but the window, its Leibniz sums on `threads` worker threads,
// and gives the program's exit status: 0 when it worked, 1 when a result could not be
// saved or the run was interrupted, 2 for arguments that are wrong, said on one line with
// the way to the usage.
int answerCommandLine(const CommandLine& commandLine, unsigned threads, const Edition& edition,
                      const TerminalVoice& voice);

}  // namespace tandrel
