#pragma once

#include <cstdint>

namespace tandrel {

// Whether this processor has the fused multiply-add that reciprocals without division
// need.
bool fusedMultiplyAddAvailable();

// Add the terms of steps k, k + 1, ... to `sum` in step order as if k were even (its
// term subtracted, the next one added), in whole rounds of eight, and leave k at the
// first step they did not add. Each term is 1/d correctly rounded, as a division gives
// it, found without dividing from the term eight steps before. That is proven for
// denominators 2k - 1 from 2^16 (second order) or from 2^24 (first order, one operation
// less) up to 2^48; outside those the caller divides.
double addTermsBySecondOrderGuesses(double sum, std::int64_t& k, std::int64_t last);
double addTermsByFirstOrderGuesses(double sum, std::int64_t& k, std::int64_t last);

}  // namespace tandrel
