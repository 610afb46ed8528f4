// SPDX-License-Identifier: MIT
// Loaded into a program under test (LD_PRELOAD) around the C library's write and fsync:
// the call TANDREL_HELD_CALL names ("write 1": the first write to a regular file, "fsync
// 2": the second fsync of one) first makes the file TANDREL_HELD_MARK, then waits until a
// signal comes (half a minute at most), and then goes on. With TANDREL_HELD_NAME, only the
// calls on files whose path holds it count. A test that sees the mark can signal the
// program at that very point of its run. A signal that comes between the mark and the
// wait is handled but does not end the wait: the test sends it again until the program
// goes on (ProgramProcess::endBy).
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Whether the file open at `descriptor` is one whose calls count.
bool named(int descriptor)
{
    const char* name = std::getenv("TANDREL_HELD_NAME");
    if (name == nullptr)
        return true;
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", descriptor);
    char path[4096];
    const ssize_t length = ::readlink(link, path, sizeof path - 1);
    if (length < 0)
        return false;
    path[length] = '\0';
    return std::strstr(path, name) != nullptr;
}

int callsOfRegularFiles(const char* call, int descriptor)
{
    static int counts[2] = {};
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || !named(descriptor))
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
    ::close(::open(mark, O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
    timespec wait{30, 0};
    ::nanosleep(&wait, nullptr);  // cut short by the signal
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
