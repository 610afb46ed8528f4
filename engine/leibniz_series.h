#pragma once

#include <cstdint>

namespace tandrel {

// The terms of steps `first` to `last` (first >= 2) of 1 - 1/3 + 1/5 - 1/7 + ...,
// added to `sum` strictly in step order: step k adds 1/(2k-1) when k is odd and
// subtracts it when k is even. Bit for bit the result of one step at a time: mostly by
// reciprocals found without dividing where the processor has fused multiply-add, by
// divisions elsewhere.
double addLeibnizTerms(double sum, std::int64_t first, std::int64_t last);

// Four divisions side by side: the form for processors without fused multiply-add.
double addLeibnizTermsDividing(double sum, std::int64_t first, std::int64_t last);

// One division after the other: the reference every other form must match.
double addLeibnizTermsPlain(double sum, std::int64_t first, std::int64_t last);

}  // namespace tandrel
