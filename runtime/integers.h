// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>

namespace tandrel {

// The run time's conversions to whole numbers and its 16-bit arithmetic. A floating value
// rounds to the nearest integer, ties to even (2.5 -> 2, 3.5 -> 4). A result outside the
// type's range is a failure: no value, as the run time raises an overflow.
std::optional<std::int16_t> toInteger16(double value);
std::optional<std::int32_t> toInteger32(double value);

std::optional<std::int16_t> add16(std::int16_t a, std::int16_t b);
std::optional<std::int16_t> subtract16(std::int16_t a, std::int16_t b);
std::optional<std::int16_t> multiply16(std::int16_t a, std::int16_t b);
// Integer division truncating toward zero; fails on a zero divisor and on -32768 / -1.
std::optional<std::int16_t> divide16(std::int16_t a, std::int16_t b);

}  // namespace tandrel
