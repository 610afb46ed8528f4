// SPDX-License-Identifier: MIT
#include "step_number.h"

#include <array>
#include <charconv>
#include <cmath>

#include "engine/thousand_step.h"
#include "runtime/number_text.h"

namespace tandrel {
namespace {

// 2^63: the first whole number past 64 bits, and a double.
constexpr double kPastSixtyFourBits = 0x1p63;

}  // namespace

StepNumber StepNumber::lastOf(double count)
{
    if (!(count >= 1) || !std::isfinite(count))
        return StepNumber();
    if (count < kPastSixtyFourBits)
        return StepNumber(static_cast<std::int64_t>(std::floor(count)));
    // Doubles this large are whole, and so far apart that none of them is within a
    // thousand of another.
    return {count, 0};
}

StepNumber StepNumber::checkpointAtOrBelow() const
{
    if (!large_)
        return StepNumber(lastThousandStep(inBits_));
    // The remainder of a double's division is exact.
    return {whole_, static_cast<int>(std::fmod(whole_, static_cast<double>(kStepsPerReport)))};
}

std::optional<std::int64_t> StepNumber::inSixtyFourBits() const
{
    if (large_)
        return std::nullopt;
    return inBits_;
}

std::int64_t StepNumber::atMost(std::int64_t most) const
{
    return large_ || inBits_ > most ? most : inBits_;
}

double StepNumber::nearestDouble() const
{
    // The difference of two doubles, rounded once.
    return large_ ? whole_ - below_ : static_cast<double>(inBits_);
}

std::string StepNumber::text() const
{
    if (!large_)
        return numberText(inBits_);
    // A double's digits in full: the fixed form with no decimals is exact. What it has
    // over the thousand below is its last three digits.
    std::array<char, 320> digits{};
    char* const end =
        std::to_chars(digits.data(), digits.data() + digits.size(), whole_, std::chars_format::fixed, 0).ptr;
    std::string text(digits.data(), end);
    if (below_ != 0)
        text.replace(text.size() - 3, 3, "000");
    return text;
}

std::strong_ordering operator<=>(const StepNumber& a, const StepNumber& b)
{
    if (a.large_ != b.large_)
        return a.large_ ? std::strong_ordering::greater : std::strong_ordering::less;
    if (!a.large_)
        return a.inBits_ <=> b.inBits_;
    if (a.whole_ != b.whole_)
        return a.whole_ < b.whole_ ? std::strong_ordering::less : std::strong_ordering::greater;
    return b.below_ <=> a.below_;
}

}  // namespace tandrel
