// SPDX-License-Identifier: MIT
#include "thread_count.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

namespace tandrel {
namespace {

// 0: nothing asked for by the command line.
std::atomic<unsigned> askedByCommandLine{0};

}  // namespace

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
        // Saved before CPU_FREE, which may change errno.
        const int error = errno;
        CPU_FREE(set);
        if (read)
            return static_cast<unsigned>(std::max(allowed, 1));
        // EINVAL leads to another try with twice the size, 1024 then 2048; a larger set would not
        // cure other errors.
        if (error != EINVAL)
            break;
    }
#endif
    // hardware_concurrency gives 0 when it cannot tell.
    return std::max(std::thread::hardware_concurrency(), 1u);
}

std::optional<unsigned> readThreadCount(std::string_view text)
{
    unsigned count = 0;
    // from_chars alone would accept "8x" as 8, stopping at the x; with only digits let through,
    // `stop` needs no check.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    // "0" and "1025" fail the range, a number too big for unsigned fails through `error`, and
    // "008" passes as 8.
    if (error != std::errc() || count < 1 || count > kMostThreads)
        return std::nullopt;
    return count;
}

std::optional<unsigned> askedThreadCount()
{
    // Loaded once, so the value tested is the value returned even if another thread stores
    // meanwhile.
    if (const unsigned asked = askedByCommandLine.load(); asked != 0)
        return asked;
    const char* setting = std::getenv("TANDREL_THREADS");
    // A malformed setting such as "4x" counts as unset.
    return setting ? readThreadCount(setting) : std::nullopt;
}

void askForThreads(unsigned count)
{
    askedByCommandLine.store(count);
}

}  // namespace tandrel
