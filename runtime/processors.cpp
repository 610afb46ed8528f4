// SPDX-License-Identifier: MIT
#include "processors.h"

#include <algorithm>
#include <cerrno>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

namespace tandrel {

unsigned usableProcessorCount()
{
#if defined(__linux__)
    // The mask grows with the machine; a set too small for the kernel's is refused.
    for (int processors = 1024; processors <= (1 << 22); processors *= 2) {
        cpu_set_t* set = CPU_ALLOC(processors);
        if (set == nullptr)
            break;
        const std::size_t size = CPU_ALLOC_SIZE(processors);
        const bool read = ::sched_getaffinity(0, size, set) == 0;
        const int allowed = read ? CPU_COUNT_S(size, set) : 0;
        const int error = errno;
        CPU_FREE(set);
        if (read)
            return static_cast<unsigned>(std::max(allowed, 1));
        if (error != EINVAL)
            break;
    }
#endif
    return std::max(std::thread::hardware_concurrency(), 1u);
}

}  // namespace tandrel
