// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace tandrel::bench {

// A comparison printed after all benchmarks ran: the time of `numerator` (times
// `numeratorScale`, for a benchmark run on a smaller size) over that of `denominator`,
// both measured in this run.
void addRatio(std::string label, std::string numerator, std::string denominator, std::string target,
              double numeratorScale = 1.0);

// A comparison printed after all benchmarks ran: the counter `counter` of `benchmark`,
// a ratio the benchmark worked out itself.
void addCountedRatio(std::string label, std::string benchmark, std::string counter, std::string target);

// A figure printed after all benchmarks ran: the time of `benchmark` in `unit`
// ("us" or "ms"), with the target it is judged by.
void addFigure(std::string label, std::string benchmark, std::string unit, std::string target);

// Runs the benchmarks chosen on the command line and prints every figure whose
// benchmark ran and every ratio whose two sides ran; returns how many were printed.
int runBenchmarksAndPrintRatios();

}  // namespace tandrel::bench
