// The Leibniz run against the floor set by the processor (a chain of dependent double
// additions, one per term), and the window's share on top of the engine.
#include <QCoreApplication>
#include <QEvent>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench_support.h"
#include "calculation_times.h"
#include "edition.h"
#include "leibniz.h"
#include "leibniz_series.h"
#include "leibniz_window.h"
#include "main_window.h"
#include "program.h"
#include "ratios.h"
#include "system_services.h"
#include "ui_main_window.h"

namespace {

using namespace tandrel;

constexpr std::int64_t kTerms = 100'000'000;

void BM_BareAdditionChain(benchmark::State& state)
{
    for (auto _ : state) {
        double sum = 0;
        double term = 1e-9;
        benchmark::DoNotOptimize(term);
        for (std::int64_t k = 0; k < kTerms; ++k)
            sum += term;
        benchmark::DoNotOptimize(sum);
    }
}

// The form for processors without fused multiply-add, in the engine's blocks of a
// thousand steps.
void BM_DividingForm(benchmark::State& state)
{
    for (auto _ : state) {
        double sum = 1.0;
        for (std::int64_t k = 1; k < kTerms; k += 1000)
            sum = addLeibnizTermsDividing(sum, k + 1, std::min(kTerms, k + 1000));
        benchmark::DoNotOptimize(sum);
    }
}

void BM_PlainDivisionPerTerm(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(addLeibnizTermsPlain(1.0, 2, kTerms));
}

class NoDisplay final : public LeibnizObserver {
    void runStarting(double) override {}
    void calculating() override {}
    void checkpoint(std::int64_t, double, const std::string&, double approximation) override
    {
        benchmark::DoNotOptimize(approximation);
    }
    void finished() override {}
};

void BM_LeibnizEngine(benchmark::State& state)
{
    OutputFiles files{DriveMap(bench::benchDrives())};
    NoDisplay display;
    const std::string count = std::to_string(kTerms);
    for (auto _ : state) {
        runLeibniz(count, display, files);
        files.closeAll();
    }
}

// The whole run of `terms` in the Leibniz window of `edition`: real widgets, offscreen,
// the real pacer, or one repaint per checkpoint when `everyCheckpoint`. The earlier
// edition runs its fixed count of 10^8 whatever `terms` says.
void windowedRun(benchmark::State& state, Edition edition, std::int64_t terms, bool everyCheckpoint)
{
    qputenv("TANDREL_DRIVES", bench::benchDrives().string().c_str());
    SystemServices system;
    bench::AlwaysDue every;
    Services paced = everyCheckpoint ? bench::withPacer(system.services(), every) : system.services();
    bench::timeTheRunningTick(state, edition, paced, [terms](Program& program) {
        LeibnizWindow& window = program.showLeibnizWindow(QString::number(terms));
        for (int tick = 1; tick <= 4; ++tick)
            window.onCountdownTick();
        return [&window] { window.onCountdownTick(); };
    });
}

void BM_LeibnizWindow(benchmark::State& state)
{
    windowedRun(state, Edition::full(), kTerms, false);
}

void BM_LeibnizWindowEarlierEdition(benchmark::State& state)
{
    windowedRun(state, Edition::earlier(), 6, false);
}

// A hundredth of the run is enough to see the cost: the whole would take minutes.
constexpr std::int64_t kRepaintEveryTerms = kTerms / 100;

void BM_LeibnizWindowRepaintEveryCheckpoint(benchmark::State& state)
{
    windowedRun(state, Edition::full(), kRepaintEveryTerms, true);
}

// What the first time estimate in the main window costs: the engine timed once. The
// counters give the figure measured and the estimate it makes for 10^8 terms, to set
// beside BM_LeibnizWindow.
void BM_MeasureLeibnizTerm(benchmark::State& state)
{
    double perTerm = 0;
    for (auto _ : state) {
        MeasuredCalculationTimes times;
        perTerm = times.leibnizSecondsPerTerm();
    }
    state.counters["ns_per_term"] = perTerm * 1e9;
    state.counters["estimate_1e8_terms_ms"] = perTerm * static_cast<double>(kTerms) * 1e3;
}

// The ratios below take the fastest of nine short repetitions on each side: on a
// shared machine the chance that one of them falls in a quiet spell is what counts.
constexpr int kIterations = 2;
constexpr int kRepetitions = 9;

std::string repeated(const char* benchmark)
{
    return std::string(benchmark) + "/iterations:" + std::to_string(kIterations)
           + "/repeats:" + std::to_string(kRepetitions);
}

void repeatedly(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Unit(benchmark::kMillisecond)->Iterations(kIterations)->Repetitions(kRepetitions);
}

BENCHMARK(BM_BareAdditionChain)->Apply(repeatedly);
BENCHMARK(BM_PlainDivisionPerTerm)->Apply(repeatedly);
BENCHMARK(BM_DividingForm)->Apply(repeatedly);
BENCHMARK(BM_LeibnizEngine)->Apply(repeatedly);
BENCHMARK(BM_LeibnizWindow)->Apply(repeatedly);
BENCHMARK(BM_LeibnizWindowEarlierEdition)->Apply(repeatedly);
BENCHMARK(BM_LeibnizWindowRepaintEveryCheckpoint)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_MeasureLeibnizTerm)->Unit(benchmark::kMillisecond)->Iterations(5);

const bool registered = [] {
    bench::addRatio("Leibniz engine / bare addition chain (10^8 terms)", repeated("BM_LeibnizEngine"),
                    repeated("BM_BareAdditionChain"), "target <= 1.10");
    bench::addRatio("the dividing form (no fused multiply-add) / bare chain", repeated("BM_DividingForm"),
                    repeated("BM_BareAdditionChain"), "for comparison: older processors");
    bench::addRatio("Leibniz engine / one division per term", repeated("BM_LeibnizEngine"),
                    repeated("BM_PlainDivisionPerTerm"), "target < 1");
    bench::addRatio("Leibniz window (paced) / engine", repeated("BM_LeibnizWindow"),
                    repeated("BM_LeibnizEngine"), "target <= 1.15");
    bench::addRatio("Leibniz window of the earlier edition (paced) / engine",
                    repeated("BM_LeibnizWindowEarlierEdition"), repeated("BM_LeibnizEngine"),
                    "target <= 1.15");
    bench::addRatio("Leibniz window, repaint at every checkpoint / engine",
                    "BM_LeibnizWindowRepaintEveryCheckpoint/iterations:1", repeated("BM_LeibnizEngine"),
                    "per term, measured on 10^6 terms; for comparison, not shipped",
                    static_cast<double>(kTerms) / static_cast<double>(kRepaintEveryTerms));
    return true;
}();

}  // namespace
