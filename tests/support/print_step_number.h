// SPDX-License-Identifier: MIT
#pragma once

#include <ostream>

#include "engine/leibniz/step_number.h"

namespace tandrel {

// Failures show a step by its digits.
inline void PrintTo(const StepNumber& k, std::ostream* out)
{
    *out << k.text();
}

}  // namespace tandrel
