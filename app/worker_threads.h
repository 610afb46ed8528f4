// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string_view>

namespace tandrel {

// More worker threads than this are surely a typing error.
inline constexpr unsigned kMostThreads = 1024;

// A count of threads as --threads and TANDREL_THREADS take it: digits only, from 1 to
// kMostThreads; anything else is no count.
std::optional<unsigned> readThreadCount(std::string_view text);

// The worker threads a Leibniz sum takes besides the thread that asks for it: the count
// the user asked for, else one per processor the program may run on but one. The asking
// thread has work of its own (it settles the ties, hands the checkpoints on and sums
// along), and one worker fewer than the processors keeps it from waiting for one.
unsigned leibnizWorkerThreads(std::optional<unsigned> asked, unsigned processors);

}  // namespace tandrel
