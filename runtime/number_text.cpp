// SPDX-License-Identifier: MIT
#include "number_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

namespace tandrel {

std::string numberText(double value)
{
    if (value == 0.0)
        return "0";
    // to_chars with a precision formats like printf's %.15g in the C locale,
    // independent of the process locale that the toolkit sets.
    std::array<char, 40> buffer{};
    auto* const end =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, 15)
            .ptr;
    std::string text(buffer.data(), end);
    for (char& c : text) {
        if (c == '.')
            c = ',';
        else
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

std::string numberText(std::int64_t value)
{
    return std::to_string(value);
}

std::string printedForm(double value)
{
    std::string text = numberText(value);
    if (text.front() != '-')
        text.insert(text.begin(), ' ');
    text.push_back(' ');
    return text;
}

}  // namespace tandrel
