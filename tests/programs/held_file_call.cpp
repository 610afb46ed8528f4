// SPDX-License-Identifier: MIT
// Loaded into a program under test (LD_PRELOAD) around the C library's write and fsync:
// the call TANDREL_HELD_CALL names ("write 1": the first write to a regular file, "fsync
// 2": the second fsync of one) first makes the file TANDREL_HELD_MARK, then waits until a
// signal that ends the program comes (half a minute at most), and then goes on. A test
// that sees the mark can signal the program at that very point of its run.
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dlfcn.h>
#include <fcntl.h>
#include <initializer_list>
#include <poll.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int callsOfRegularFiles(const char* call, int descriptor)
{
    static int counts[2] = {};
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))
        return 0;
    return ++counts[std::strcmp(call, "write") == 0 ? 0 : 1];
}

void holdIfNamed(const char* call, int descriptor)
{
    const char* named = std::getenv("TANDREL_HELD_CALL");
    const char* mark = std::getenv("TANDREL_HELD_MARK");
    const std::size_t length = std::strlen(call);
    if (named == nullptr || mark == nullptr || std::strncmp(named, call, length) != 0 || named[length] != ' ')
        return;
    if (callsOfRegularFiles(call, descriptor) != std::atoi(named + length + 1))
        return;
    const int saved = errno;
    // A signal that comes once the mark is there, even before the wait has begun, waits
    // for it: the wait lets it in, and the program's handler ends the wait. The program's
    // file calls are made on its one thread.
    sigset_t endSignals;
    sigset_t before;
    sigemptyset(&endSignals);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaddset(&endSignals, signal);
    ::pthread_sigmask(SIG_BLOCK, &endSignals, &before);
    ::close(::open(mark, O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
    const timespec wait{30, 0};
    ::ppoll(nullptr, 0, &wait, &before);
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    errno = saved;
}

}  // namespace

// The C library names the parameters with names reserved to it.
// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
extern "C" ssize_t write(int descriptor, const void* bytes, size_t count)
{
    holdIfNamed("write", descriptor);
    static const auto systemWrite =
        reinterpret_cast<ssize_t (*)(int, const void*, size_t)>(::dlsym(RTLD_NEXT, "write"));
    return systemWrite(descriptor, bytes, count);
}

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
extern "C" int fsync(int descriptor)
{
    holdIfNamed("fsync", descriptor);
    static const auto systemFsync = reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "fsync"));
    return systemFsync(descriptor);
}
