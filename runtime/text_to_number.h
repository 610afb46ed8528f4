// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string_view>

namespace tandrel {

// Reads a number written the Spanish way, whatever the system locale: blanks around
// it, an optional sign, digits optionally grouped by dots in threes ("100.000"), an
// optional decimal comma with digits, an optional exponent ("1e3", "2,5E-4").
// Anything else, and any value too large for a double, gives no number.
std::optional<double> textToNumber(std::string_view text);

}  // namespace tandrel
