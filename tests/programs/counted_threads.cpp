// SPDX-License-Identifier: MIT
// Loaded into a program under test (LD_PRELOAD) around pthread_create: counts the threads
// the program starts and writes the count into the file TANDREL_THREAD_COUNT as it ends,
// so that a test knows how many workers a run took, however briefly they ran.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <pthread.h>

namespace {

std::atomic<int> started{0};

struct WrittenAtTheEnd {
    ~WrittenAtTheEnd()
    {
        if (const char* path = std::getenv("TANDREL_THREAD_COUNT"))
            if (std::FILE* file = std::fopen(path, "w")) {
                std::fprintf(file, "%d\n", started.load());
                std::fclose(file);
            }
    }
} writtenAtTheEnd;

}  // namespace

// The C library names the parameters with names reserved to it.
// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attributes, void* (*run)(void*),
                              void* argument)
{
    static const auto systemCreate =
        reinterpret_cast<int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*)>(
            ::dlsym(RTLD_NEXT, "pthread_create"));
    const int result = systemCreate(thread, attributes, run, argument);
    if (result == 0)
        ++started;
    return result;
}
