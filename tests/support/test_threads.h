// SPDX-License-Identifier: MIT
#pragma once

namespace tandrel::testing {

// The worker threads of the tests' Leibniz sums besides the calling thread: some,
// whatever the machine, since a sum comes out the same on any number of them.
inline constexpr unsigned kTestThreads = 3;

}  // namespace tandrel::testing
