// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

namespace tandrel {

// How long the calculations take on this machine: what the main window's estimate of a
// run rests on before any run has been made.
class CalculationTimes {
public:
    virtual ~CalculationTimes() = default;
    // Seconds one division of the Leibniz sum takes, on all the threads of a run: what a
    // run's work costs (engine/leibniz/series.h, leibnizSeconds).
    virtual double leibnizSecondsPerDivision() = 0;
    // Seconds of the whole Archimedes run, whose size is fixed; nothing where no
    // figure can be had.
    virtual std::optional<double> archimedesRunSeconds() = 0;
};

// Times the engines themselves, each once, when its figure is first asked for, and
// keeps the figure for the life of the program. The Leibniz sum is timed as a run makes
// it.
class MeasuredCalculationTimes final : public CalculationTimes {
public:
    double leibnizSecondsPerDivision() override;
    std::optional<double> archimedesRunSeconds() override;

private:
    std::optional<double> leibnizSecondsPerDivision_;
    std::optional<double> archimedesRunSeconds_;
};

}  // namespace tandrel
