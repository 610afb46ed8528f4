// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

namespace tandrel {

// The one way this program turns a number into text: up to 15 significant digits,
// decimal comma, no grouping, exponent form ("-8,88178419700125E-16") outside
// 1E-4 .. 1E15. Zero is always "0", never "-0".
std::string numberText(double value);

// Whole step counts print in full, whatever their size.
std::string numberText(std::int64_t value);

// How a number stands in a result file: the place of its sign (a space, or "-"),
// its number text, then one space.
std::string printedForm(double value);

}  // namespace tandrel
