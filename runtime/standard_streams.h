// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "runtime/language.h"

namespace tandrel {

// What a program started from a shell owes its standard output and error: nothing it
// writes there is lost without a word, whatever the shell made of them.

// To be called first. A standard stream the caller closed (`>&-`) is held by a stand-in
// that takes no writes, so that no file the program opens later takes its number (and
// the program's messages with it), and a write there fails as on the closed stream.
void holdStandardStreams();

// SIGPIPE and SIGXFSZ would end the program where it stands: with this, a write to a
// pipe no one reads any more, or beyond the file-size limit, fails instead, and the
// program says so. A signal the program inherited as ignored stays ignored; programs it
// starts get the usual handling back.
void surviveFailedWrites();

// Writes to standard output; false when that failed. The first failure is remembered.
bool writeStandardOutput(std::string_view bytes);

// Flushes and closes standard output at the end of the program, and gives its exit
// status: `status`, or 1 when anything written to standard output or standard error
// failed and the status was 0. A failure on standard output is said on standard error
// in `language`, where standard error is not failing too.
int finishStandardStreams(const char* programName, int status, Language language);

}  // namespace tandrel
