// SPDX-License-Identifier: MIT
#include "calculation_times.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <random>
#include <string>

#include "engine/archimedes.h"
#include "engine/leibniz_series.h"
#include "platform/runtime/output_files.h"

namespace tandrel {
namespace {

// The engine is timed as a run uses it, on all its threads. A first run sizes the
// samples so that each takes about this long on any machine: long enough that starting
// and ending the threads weigh on it little more than on a run worth an estimate, short
// enough that the first estimate comes without a long wait.
constexpr double kSampleSeconds = 0.03;
constexpr std::int64_t kSizingTerms = 100'000'000;
// Of two samples, the faster is the speed of a long run; the first may pay for a cold
// cache or a processor still waking up.
constexpr int kSamples = 2;

double secondsToSum(std::int64_t terms)
{
    LeibnizProgress unseen;
    const auto start = std::chrono::steady_clock::now();
    sumLeibnizSeries(terms, unseen, leibnizThreadCount());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

double MeasuredCalculationTimes::leibnizSecondsPerTerm()
{
    if (!leibnizSecondsPerTerm_) {
        const double sizing = secondsToSum(kSizingTerms);
        const auto terms = static_cast<std::int64_t>(std::clamp(kSampleSeconds / sizing, 1.0, 1000.0)
                                                     * static_cast<double>(kSizingTerms));
        double fastest = std::numeric_limits<double>::infinity();
        for (int sample = 0; sample < kSamples; ++sample)
            fastest = std::min(fastest, secondsToSum(terms));
        leibnizSecondsPerTerm_ = fastest / static_cast<double>(terms);
    }
    return *leibnizSecondsPerTerm_;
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
