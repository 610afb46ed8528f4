// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace tandrel {

// Whether step k is one of the steps a run reports: its decimal text ends in "000",
// that is k is at least 1000 and a multiple of it.
constexpr bool passesThousandStep(std::int64_t k)
{
    return k >= 1000 && k % 1000 == 0;
}

}  // namespace tandrel
