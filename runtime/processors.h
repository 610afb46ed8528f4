// SPDX-License-Identifier: MIT
#pragma once

namespace tandrel {

// The processors this program may run on: those its affinity allows (`taskset`, a
// container's share of the machine), else all the system has; at least one.
unsigned usableProcessorCount();

}  // namespace tandrel
