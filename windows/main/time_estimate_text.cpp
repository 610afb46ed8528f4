// SPDX-License-Identifier: MIT
#include "time_estimate_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include "runtime/number_text.h"

namespace tandrel {

namespace {

constexpr double kSmallestShownMinutes = 0.01;
// Where the number text of the program turns to the exponent form.
constexpr double kFirstExponentMinutes = 1e15;

// A speed measured in a few milliseconds is good to two digits; more would only look
// precise, and would read differently at the next start for the same count.
std::string inTwoSignificantDigits(double value)
{
    const int exponent = static_cast<int>(std::floor(std::log10(value)));
    const double secondDigit = std::pow(10.0, exponent - 1);
    const double rounded = std::round(value / secondDigit) * secondDigit;
    std::array<char, 32> buffer{};
    if (rounded >= kFirstExponentMinutes) {
        // "1.7e+289" read back is the double of those two digits, as the number text
        // writes it.
        const char* const end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                              std::chars_format::scientific, 1)
                                    .ptr;
        double twoDigits = 0;
        std::from_chars(buffer.data(), end, twoDigits);
        return numberText(twoDigits);
    }
    const int decimals = std::max(0, 1 - exponent);
    char* const end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), rounded,
                                    std::chars_format::fixed, decimals)
                          .ptr;
    std::string text(buffer.data(), end);
    // A rounding up to the next power of ten leaves a zero too many: 9,96 is "10".
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.')
            text.pop_back();
    }
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

}  // namespace

QString timeEstimateText(std::optional<double> seconds)
{
    if (!seconds || !std::isfinite(*seconds))
        return QStringLiteral("(n/d) minutos");
    const double minutes = *seconds / 60;
    if (minutes < kSmallestShownMinutes)
        return QStringLiteral("menos de 0,01 minutos");
    return QString::fromStdString(inTwoSignificantDigits(minutes)) + QStringLiteral(" minutos");
}

}  // namespace tandrel
