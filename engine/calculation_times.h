// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

namespace tandrel {

// How long the calculations take on this machine: what the main window's estimate of a
// run rests on before any run has been made.
class CalculationTimes {
public:
    virtual ~CalculationTimes() = default;
    // Seconds one term of the Leibniz series takes.
    virtual double leibnizSecondsPerTerm() = 0;
    // Seconds of the whole Archimedes run, whose size is fixed; nothing where no
    // figure can be had.
    virtual std::optional<double> archimedesRunSeconds() = 0;
};

// Times the engines themselves, each once, when its figure is first asked for, and
// keeps the figure for the life of the program.
class MeasuredCalculationTimes final : public CalculationTimes {
public:
    double leibnizSecondsPerTerm() override;
    std::optional<double> archimedesRunSeconds() override;

private:
    std::optional<double> leibnizSecondsPerTerm_;
    std::optional<double> archimedesRunSeconds_;
};

}  // namespace tandrel
