#include "calculation_times.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <random>
#include <string>

#include "archimedes.h"
#include "clock.h"
#include "leibniz_series.h"
#include "output_files.h"

namespace tandrel {
namespace {

// A few milliseconds of work per sample: long enough for the clock, short enough that
// the first estimate comes without a noticeable wait.
constexpr std::int64_t kSampleTerms = 2'000'000;
// The fastest of a few samples is the speed of a long run; the first sample may pay for
// a cold cache or a processor still waking up.
constexpr int kSamples = 3;

// Keeps the sums, so that the compiler cannot leave out the work being timed.
volatile double sampleSink = 0;

}  // namespace

double MeasuredCalculationTimes::leibnizSecondsPerTerm()
{
    if (!leibnizSecondsPerTerm_) {
        double fastest = std::numeric_limits<double>::infinity();
        for (int sample = 0; sample < kSamples; ++sample) {
            const auto start = std::chrono::steady_clock::now();
            sampleSink = addLeibnizTerms(1.0, 2, kSampleTerms + 1);
            const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
            fastest = std::min(fastest, taken.count());
        }
        leibnizSecondsPerTerm_ = fastest / static_cast<double>(kSampleTerms);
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
            SystemClock clock;
            UnseenArchimedesRun observer;
            ArchimedesValues values;
            const auto start = std::chrono::steady_clock::now();
            runArchimedes(values, observer, files, clock);
            archimedesRunSeconds_ =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        std::filesystem::remove_all(folder, ignored);
    }
    return archimedesRunSeconds_;
}

}  // namespace tandrel
