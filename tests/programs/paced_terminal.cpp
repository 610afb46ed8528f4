// SPDX-License-Identifier: MIT
// Loaded into a program under test (LD_PRELOAD) around the C library's fwrite: each write
// of a stream to a terminal first waits TANDREL_TERMINAL_PACE_MS milliseconds, as a
// terminal far away might. A Leibniz run writes its progress line on the thread that
// takes its sums in order, so that a run then goes at the pace of its lines and lasts
// minutes, long enough for a test to see what a run shows while it goes.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dlfcn.h>
#include <unistd.h>

// The C library names the parameters with names reserved to it.
// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
extern "C" size_t fwrite(const void* bytes, size_t size, size_t count, FILE* stream)
{
    static const char* const pace = std::getenv("TANDREL_TERMINAL_PACE_MS");
    if (pace != nullptr && ::isatty(::fileno(stream)) == 1) {
        const long milliseconds = std::atol(pace);
        timespec wait{milliseconds / 1000, milliseconds % 1000 * 1'000'000};
        while (::nanosleep(&wait, &wait) != 0) {}
    }
    static const auto systemFwrite =
        reinterpret_cast<size_t (*)(const void*, size_t, size_t, FILE*)>(::dlsym(RTLD_NEXT, "fwrite"));
    return systemFwrite(bytes, size, count, stream);
}
