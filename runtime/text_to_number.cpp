// SPDX-License-Identifier: MIT
#include "text_to_number.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <system_error>

namespace tandrel {
namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Scans a run of digits at `at`, appending them to `out`; returns how many there were.
std::size_t takeDigits(std::string_view text, std::size_t& at, std::string& out)
{
    const std::size_t start = at;
    while (at < text.size() && isDigit(text[at]))
        out.push_back(text[at++]);
    return at - start;
}

// The integer part: plain digits, or a first group of one to three digits followed by
// dot-separated groups of exactly three.
bool takeIntegerPart(std::string_view text, std::size_t& at, std::string& out)
{
    const std::size_t first = takeDigits(text, at, out);
    if (at >= text.size() || text[at] != '.')
        return true;
    if (first == 0 || first > 3)
        return false;
    while (at < text.size() && text[at] == '.') {
        ++at;
        if (takeDigits(text, at, out) != 3 || (at < text.size() && isDigit(text[at])))
            return false;
    }
    return true;
}

// For a value from_chars could not hold: whether its magnitude is below one, that is
// whether it underflowed rather than overflowed. `plain` is [-]digits[.digits][e[-]digits].
bool belowOne(std::string_view plain)
{
    const std::size_t e = plain.find('e');
    const std::string_view mantissa = plain.substr(0, e);
    const std::string_view exponent = e == std::string_view::npos ? "0" : plain.substr(e + 1);
    // Decimal order of the mantissa's first significant digit.
    long long order = 0;
    const std::size_t point = mantissa.find('.');
    const std::string_view whole = mantissa.substr(0, point);
    const std::size_t firstSignificant = whole.find_first_not_of("-0");
    if (firstSignificant != std::string_view::npos) {
        order = static_cast<long long>(whole.size() - firstSignificant) - 1;
    } else if (point != std::string_view::npos) {
        const std::string_view fraction = mantissa.substr(point + 1);
        order = -static_cast<long long>(fraction.find_first_not_of('0')) - 1;
    }
    // Leading zeros say nothing ("e-0000000001" is "e-1"). An exponent of more digits
    // than that is further from zero than any mantissa's order can bring it back, since
    // no text is that long: its sign alone decides.
    const bool negative = exponent.front() == '-';
    std::string_view digits = exponent.substr(exponent.front() == '-' || exponent.front() == '+');
    digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size()));
    if (digits.size() > 18)
        return negative;
    long long value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return order + (negative ? -value : value) < 0;
}

}  // namespace

std::optional<double> textToNumber(std::string_view text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    text = text.substr(begin, end - begin);

    // Rewritten in the form from_chars reads: [-]digits[.digits][e[-]digits].
    std::string plain;
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        if (text[at] == '-')
            plain.push_back('-');
        ++at;
    }
    const std::size_t signLength = plain.size();
    if (!takeIntegerPart(text, at, plain))
        return std::nullopt;
    const std::size_t integerDigits = plain.size() - signLength;
    std::size_t fractionDigits = 0;
    if (at < text.size() && text[at] == ',') {
        ++at;
        plain.push_back('.');
        fractionDigits = takeDigits(text, at, plain);
        if (fractionDigits == 0)
            return std::nullopt;
    }
    if (integerDigits + fractionDigits == 0)
        return std::nullopt;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        plain.push_back('e');
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
            plain.push_back(text[at++]);
        }
        if (takeDigits(text, at, plain) == 0)
            return std::nullopt;
    }
    if (at != text.size())
        return std::nullopt;

    double value = 0;
    const auto [ptr, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // Too small to tell from zero is zero; too large is not a number we can use.
        if (!belowOne(plain))
            return std::nullopt;
        return plain.front() == '-' ? -0.0 : 0.0;
    }
    if (ec != std::errc() || ptr != plain.data() + plain.size())
        return std::nullopt;
    return value;
}

}  // namespace tandrel
