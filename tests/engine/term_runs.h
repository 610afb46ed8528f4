// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "engine/leibniz/units.h"

namespace tandrel::testing {

// The first and the last step of the run of value m: the steps whose term rounds to m
// units.
inline std::int64_t runStart(std::int64_t m)
{
    return termUnits(m + 1) + 1;
}
inline std::int64_t runEnd(std::int64_t m)
{
    return termUnits(m);
}

}  // namespace tandrel::testing
