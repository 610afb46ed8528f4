// SPDX-License-Identifier: MIT
#include "integers.h"

#include <cmath>
#include <limits>

namespace tandrel {
namespace {

template <class Integer>
std::optional<Integer> fitted(auto value)
{
    if (value < std::numeric_limits<Integer>::min() || value > std::numeric_limits<Integer>::max())
        return std::nullopt;
    return static_cast<Integer>(value);
}

template <class Integer>
std::optional<Integer> rounded(double value)
{
    // The program never changes the floating-point environment, so nearbyint rounds to
    // nearest with ties to even. NaN fails every comparison of fitted().
    const double whole = std::nearbyint(value);
    if (std::isnan(whole))
        return std::nullopt;
    return fitted<Integer>(whole);
}

}  // namespace

std::optional<std::int16_t> toInteger16(double value)
{
    return rounded<std::int16_t>(value);
}

std::optional<std::int32_t> toInteger32(double value)
{
    return rounded<std::int32_t>(value);
}

// Both operands fit in an int, and so do their sum, difference and product.
std::optional<std::int16_t> add16(std::int16_t a, std::int16_t b)
{
    return fitted<std::int16_t>(int{a} + int{b});
}

std::optional<std::int16_t> subtract16(std::int16_t a, std::int16_t b)
{
    return fitted<std::int16_t>(int{a} - int{b});
}

std::optional<std::int16_t> multiply16(std::int16_t a, std::int16_t b)
{
    return fitted<std::int16_t>(int{a} * int{b});
}

std::optional<std::int16_t> divide16(std::int16_t a, std::int16_t b)
{
    if (b == 0)
        return std::nullopt;
    return fitted<std::int16_t>(int{a} / int{b});
}

}  // namespace tandrel
