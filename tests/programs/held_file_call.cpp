// SPDX-License-Identifier: MIT
// Loaded into a program under test (LD_PRELOAD) around the C library's open, openat, write
// and fsync: the call TANDREL_HELD_CALL names ("create 1": the first file the program
// creates, "write 1": the first write to a regular file, "fsync 2": the second fsync of
// one) first makes the file TANDREL_HELD_MARK, then waits until a signal comes (half a
// minute at most), and then goes on. With TANDREL_HELD_NAME, only the calls on files whose
// path holds it count. A test that sees the mark can signal the program at that very point
// of its run. A signal that comes between the mark and the wait is handled but does not
// end the wait: the test sends it again until the program goes on (ProgramProcess::endBy).
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

enum Call { Create, Write, Fsync, CallCount };
const char* const kCallNames[CallCount] = {"create", "write", "fsync"};

bool pathIsNamed(const char* path)
{
    const char* name = std::getenv("TANDREL_HELD_NAME");
    return name == nullptr || (path != nullptr && std::strstr(path, name) != nullptr);
}

// Whether the file open at `descriptor` is one whose calls count.
bool named(int descriptor)
{
    if (std::getenv("TANDREL_HELD_NAME") == nullptr)
        return true;
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", descriptor);
    char path[4096];
    const ssize_t length = ::readlink(link, path, sizeof path - 1);
    if (length < 0)
        return false;
    path[length] = '\0';
    return pathIsNamed(path);
}

bool isNamedRegularFile(int descriptor)
{
    struct stat status {};
    return ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && named(descriptor);
}

// The mark is made by an open that creates, which is not counted.
bool isTheMark(const char* path)
{
    const char* mark = std::getenv("TANDREL_HELD_MARK");
    return mark != nullptr && path != nullptr && std::strcmp(path, mark) == 0;
}

// Counts the call and holds it if it is the one named.
void countAndHold(Call call)
{
    static int counts[CallCount] = {};
    const int count = ++counts[call];
    const char* named = std::getenv("TANDREL_HELD_CALL");
    const char* mark = std::getenv("TANDREL_HELD_MARK");
    const char* name = kCallNames[call];
    const std::size_t length = std::strlen(name);
    if (named == nullptr || mark == nullptr || std::strncmp(named, name, length) != 0 || named[length] != ' '
        || std::atoi(named + length + 1) != count)
        return;
    const int saved = errno;
    ::close(::open(mark, O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
    timespec wait{30, 0};
    ::nanosleep(&wait, nullptr);  // cut short by the signal
    errno = saved;
}

// The mode that comes after the flags when they create a file.
mode_t modeAfter(int flags, va_list arguments)
{
    return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(arguments, mode_t) : 0;
}

}  // namespace

// The C library names the parameters with names reserved to it.
// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
extern "C" int open(const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeAfter(flags, arguments);
    va_end(arguments);
    if ((flags & O_CREAT) != 0 && !isTheMark(path) && pathIsNamed(path))
        countAndHold(Create);
    static const auto systemOpen =
        reinterpret_cast<int (*)(const char*, int, ...)>(::dlsym(RTLD_NEXT, "open"));
    return systemOpen(path, flags, mode);
}

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
extern "C" int openat(int folder, const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeAfter(flags, arguments);
    va_end(arguments);
    if ((flags & O_CREAT) != 0 && pathIsNamed(path))
        countAndHold(Create);
    static const auto systemOpenat =
        reinterpret_cast<int (*)(int, const char*, int, ...)>(::dlsym(RTLD_NEXT, "openat"));
    return systemOpenat(folder, path, flags, mode);
}

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
extern "C" ssize_t write(int descriptor, const void* bytes, size_t count)
{
    if (isNamedRegularFile(descriptor))
        countAndHold(Write);
    static const auto systemWrite =
        reinterpret_cast<ssize_t (*)(int, const void*, size_t)>(::dlsym(RTLD_NEXT, "write"));
    return systemWrite(descriptor, bytes, count);
}

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
extern "C" int fsync(int descriptor)
{
    if (isNamedRegularFile(descriptor))
        countAndHold(Fsync);
    static const auto systemFsync = reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "fsync"));
    return systemFsync(descriptor);
}
