// SPDX-License-Identifier: MIT
#include "worker_threads.h"

#include <charconv>

namespace tandrel {

// Checks a typed thread count and settles how many workers a sum gets.
std::optional<unsigned> readThreadCount(std::string_view text)
{
    unsigned count = 0;
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    // With only digits left, parsing fails just on overflow: "99999999999" gives an error and no
    // count.
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    if (error != std::errc() || count < 1 || count > kMostThreads)
        return std::nullopt;
    return count;
}

unsigned leibnizWorkerThreads(std::optional<unsigned> asked, unsigned processors)
{
    if (asked)
        return *asked;
    // Testing first keeps 0 processors from wrapping round.
    return processors > 1 ? processors - 1 : 1;
}

}  // namespace tandrel
