// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string_view>

namespace tandrel {

// More worker threads than this are surely a typing error.
inline constexpr unsigned kMostThreads = 1024;

// The processors this program may run on: those its affinity allows (`taskset`, a
// container's share of the machine), else all the system has; at least one.
unsigned usableProcessorCount();

// A count of threads as --threads and TANDREL_THREADS take it: digits only, from 1 to
// kMostThreads; anything else is no count.
std::optional<unsigned> readThreadCount(std::string_view text);

// The count the user asked for: the one given to askForThreads (by --threads), else that
// of TANDREL_THREADS when it holds one.
std::optional<unsigned> askedThreadCount();
// Asks for `count` threads from now on; 0 takes the request back.
void askForThreads(unsigned count);

}  // namespace tandrel
