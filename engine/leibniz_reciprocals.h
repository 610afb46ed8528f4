#pragma once

#include <cstdint>

namespace tandrel {

// Whether this processor has the fused multiply-add that checked reciprocals need.
bool checkedReciprocalsAvailable();

// Adds the terms of steps k, k + 1, ... (k even, 2 * last - 1 < 2^53) to `sum` in step
// order, in whole rounds of eight, and leaves k at the first step it did not add.
// Each term is 1/d correctly rounded, as a division gives it, found without dividing.
double addTermsByCheckedReciprocals(double sum, std::int64_t& k, std::int64_t last);

}  // namespace tandrel
