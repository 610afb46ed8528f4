// SPDX-License-Identifier: MIT
#include "standard_streams.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace tandrel {
namespace {

// errno of the first failed write to standard output; 0 while none has failed.
int outputError = 0;

void noteOutputError(int error)
{
    if (outputError == 0)
        outputError = error != 0 ? error : EIO;
}

void carryOn(int)
{
}

}  // namespace

void holdStandardStreams()
{
    for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(stream, F_GETFD) != -1 || errno != EBADF)
            continue;
        // Open for reading only: writes fail with EBADF, as on the closed stream. The
        // lowest free number is the closed stream's own.
        const int standIn = ::open("/dev/null", O_RDONLY);
        if (standIn >= 0 && standIn != stream) {
            ::dup2(standIn, stream);
            ::close(standIn);
        }
    }
}

void surviveFailedWrites()
{
    for (const int signal : {SIGPIPE, SIGXFSZ}) {
        struct sigaction earlier {};
        if (::sigaction(signal, nullptr, &earlier) != 0 || earlier.sa_handler == SIG_IGN)
            continue;
        // A handler rather than SIG_IGN, which a started program would inherit.
        struct sigaction handling {};
        handling.sa_handler = carryOn;
        sigemptyset(&handling.sa_mask);
        handling.sa_flags = SA_RESTART;
        ::sigaction(signal, &handling, nullptr);
    }
}

bool writeStandardOutput(std::string_view bytes)
{
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size())
        return true;
    noteOutputError(errno);
    return false;
}

int finishStandardStreams(const char* programName, int status, Language language)
{
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0)
        noteOutputError(errno);
    errno = 0;
    if (std::fclose(stdout) != 0)
        noteOutputError(errno);
    if (outputError != 0)
        std::fprintf(stderr,
                     language == Language::Spanish
                         ? "%s: no se ha podido escribir en la salida estándar (%s)\n"
                         : "%s: could not write to standard output (%s)\n",
                     programName, std::strerror(outputError));
    const bool failed = outputError != 0 || std::fflush(stderr) != 0 || std::ferror(stderr) != 0;
    return failed && status == 0 ? 1 : status;
}

}  // namespace tandrel
