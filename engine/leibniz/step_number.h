// SPDX-License-Identifier: MIT
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

namespace tandrel {

// A step of a run, exact for any count a double holds. Up to 2^63 - 1 it is a 64-bit
// whole number. Past that every count is a whole double, and the only steps a run names
// are its last one, the count itself, and its last checkpoint, the count less what it has
// over a multiple of 1000: such a double, less under a thousand.
class StepNumber {
public:
    constexpr StepNumber() = default;
    constexpr explicit StepNumber(std::int64_t k) : inBits_(k) {}

    // The last step of a run of `count` terms: the last k with k <= count, none (0) below 1
    // or for a count that is no finite number.
    static StepNumber lastOf(double count);

    // The greatest multiple of 1000 not above this step: the last checkpoint of a run to
    // it (0 below 1000).
    StepNumber checkpointAtOrBelow() const;

    // The step itself where it is a 64-bit whole number.
    std::optional<std::int64_t> inSixtyFourBits() const;
    // The step, or `most` if it is larger.
    std::int64_t atMost(std::int64_t most) const;
    // The double nearest to the step.
    double nearestDouble() const;
    // Its digits in full, as a whole step number is shown.
    std::string text() const;

    friend bool operator==(const StepNumber& a, const StepNumber& b) = default;
    friend std::strong_ordering operator<=>(const StepNumber& a, const StepNumber& b);

private:
    constexpr StepNumber(double whole, int below) : large_(true), whole_(whole), below_(below) {}

    bool large_ = false;
    std::int64_t inBits_ = 0;
    // When large: whole_ - below_, whole_ a whole double of at least 2^63, 0 <= below_ < 1000.
    double whole_ = 0;
    int below_ = 0;
};

}  // namespace tandrel
