// SPDX-License-Identifier: MIT
// Loaded into a program under test (LD_PRELOAD) in place of the C library's fsync: a disk
// that cannot make any file's data durable. Folders sync as usual.
#include <cerrno>
#include <dlfcn.h>
#include <sys/stat.h>

extern "C" int fsync(int descriptor)
{
    struct stat status {};
    if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)) {
        errno = EIO;
        return -1;
    }
    static const auto systemFsync = reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "fsync"));
    return systemFsync(descriptor);
}
