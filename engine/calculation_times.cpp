// SPDX-License-Identifier: MIT
#include "calculation_times.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <limits>
#include <random>
#include <string>

#include "engine/archimedes.h"
#include "engine/leibniz/series.h"
#include "runtime/output_files.h"

namespace tandrel {
namespace {

// Of a few samples, the fastest is the speed of a run; the first may pay for a cold
// cache or a processor still waking up.
constexpr int kSamples = 3;

template <class Timed>
double fastestSeconds(Timed timed)
{
    double fastest = std::numeric_limits<double>::infinity();
    for (int sample = 0; sample < kSamples; ++sample) {
        const auto start = std::chrono::steady_clock::now();
        timed();
        fastest = std::min(fastest,
                           std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return fastest;
}

}  // namespace

// The engine is timed as a run uses it: the sum of the count that
// makes the most divisions takes some tens of microseconds.
double MeasuredCalculationTimes::leibnizSecondsPerDivision()
{
    if (!leibnizSecondsPerDivision_) {
        const StepNumber terms(costliestLeibnizCount());
        LeibnizProgress unseen;
        const double seconds = fastestSeconds([&] { sumLeibnizSeries(terms, unseen); });
        leibnizSecondsPerDivision_ = seconds / leibnizWork(terms.nearestDouble());
    }
    return *leibnizSecondsPerDivision_;
}

std::optional<double> MeasuredCalculationTimes::archimedesRunSeconds()
{
    if (!archimedesRunSeconds_) {
        // A whole run, files included, but in a registry and a temporary folder of its
        // own: timing it touches neither the user's result files nor the files the
        // program has open.
        std::error_code ignored;
        const std::filesystem::path folder = std::filesystem::temp_directory_path(ignored)
                                             / ("tandrel-timing-" + std::to_string(std::random_device{}()));
        {
            OutputFiles files{DriveMap(folder)};
            ArchimedesObserver unseen;
            ArchimedesValues values;
            const auto start = std::chrono::steady_clock::now();
            runArchimedes(values, unseen, files);
            archimedesRunSeconds_ =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        std::filesystem::remove_all(folder, ignored);
    }
    return archimedesRunSeconds_;
}

}  // namespace tandrel
