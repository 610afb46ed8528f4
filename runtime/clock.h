// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

namespace tandrel {

// Milliseconds of a clock that only runs forward, in its cheap coarse form: it moves in
// steps of a few milliseconds, and a reading costs a few nanoseconds instead of some
// tens, which counts where a run reads it once or twice per thousand terms. Only
// differences of two readings mean anything.
std::int64_t coarseMilliseconds();

// Readings for durations and for the start time a window shows.
class Clock {
public:
    virtual ~Clock() = default;
    // Whole seconds of a clock that runs on across midnight and daylight-saving
    // changes; only differences of two readings mean anything.
    virtual std::int64_t seconds() = 0;
    // The local time of day as "HH:MM:SS".
    virtual std::string timeOfDayText() = 0;
};

class SystemClock final : public Clock {
public:
    std::int64_t seconds() override;
    std::string timeOfDayText() override;
};

}  // namespace tandrel
