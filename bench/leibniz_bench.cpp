// SPDX-License-Identifier: MIT
// The Leibniz run against the plain loop of one division per term, against the most
// this machine can do for the same sum, on 1 to all processors, and in its window.
#include <QCoreApplication>
#include <QEvent>
#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_support.h"
#include "bench/ratios.h"
#include "editions/system_services.h"
#include "engine/calculation_times.h"
#include "engine/leibniz.h"
#include "engine/leibniz_series.h"
#include "engine/leibniz_units.h"
#include "windows/edition.h"
#include "windows/leibniz/leibniz_window.h"
#include "windows/main/main_window.h"
#include "windows/main/ui_main_window.h"
#include "windows/program.h"

namespace {

using namespace tandrel;

constexpr std::int64_t kBillion = 1'000'000'000;
constexpr std::int64_t kThreeBillion = 3'000'000'000;
constexpr std::int64_t kHundredMillion = 100'000'000;

void BM_BareAdditionChain(benchmark::State& state)
{
    for (auto _ : state) {
        double sum = 0;
        double term = 1e-9;
        benchmark::DoNotOptimize(term);
        for (std::int64_t k = 0; k < kHundredMillion; ++k)
            sum += term;
        benchmark::DoNotOptimize(sum);
    }
}

void BM_PlainLoop(benchmark::State& state, std::int64_t terms)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(addLeibnizTermsPlain(1.0, 2, terms));
}

// What the run's checkpoints cost without a window: the approximation worked out.
class NoDisplay final : public LeibnizProgress {
    void checkpointReached(std::int64_t, double sum) override { benchmark::DoNotOptimize(4.0 * sum); }
};

void BM_LeibnizEngine(benchmark::State& state, std::int64_t terms, unsigned threads)
{
    NoDisplay display;
    for (auto _ : state)
        benchmark::DoNotOptimize(sumLeibnizSeries(terms, display, threads));
}

// The most this machine does for the sum: the same units of the same terms on as many
// threads, with no checkpoint, no tie to settle and nothing taken in order; each thread
// takes the next million steps as it comes free, so that a thread the rest of a shared
// machine holds up delays no other. Thread start-up is counted, as in the engine.
void BM_MachineLimit(benchmark::State& state, std::int64_t terms, unsigned threads)
{
    constexpr std::int64_t kFirstInUnits = 1001;
    constexpr std::int64_t kStepsAtATime = 1'000'000;
    const std::int64_t shares = (terms - kFirstInUnits + kStepsAtATime) / kStepsAtATime;
    for (auto _ : state) {
        std::atomic<std::int64_t> nextShare = 0;
        std::atomic<std::int64_t> units = 0;
        {
            std::vector<std::jthread> workers;
            for (unsigned t = 0; t < threads; ++t)
                workers.emplace_back([&] {
                    std::int64_t mine = 0;
                    for (std::int64_t share = nextShare++; share < shares; share = nextShare++) {
                        const std::int64_t first = kFirstInUnits + share * kStepsAtATime;
                        mine += addStepUnits(first, std::min(terms, first + kStepsAtATime - 1)).units;
                    }
                    units += mine;
                });
        }
        benchmark::DoNotOptimize(units.load());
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
    windowedRun(state, Edition::full(), kThreeBillion, false);
}

void BM_LeibnizWindowEarlierEdition(benchmark::State& state)
{
    windowedRun(state, Edition::earlier(), 6, false);
}

// A thousandth of the run is enough to see the cost: the whole would take minutes.
constexpr std::int64_t kRepaintEveryTerms = kBillion / 1000;

void BM_LeibnizWindowRepaintEveryCheckpoint(benchmark::State& state)
{
    windowedRun(state, Edition::full(), kRepaintEveryTerms, true);
}

// The main window's estimate for a run of 3 x 10^9 terms, as the benchmark's time, to
// set beside the run itself; the counter is the wait for the first estimate.
void BM_LeibnizEstimate(benchmark::State& state)
{
    double measuring = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        MeasuredCalculationTimes times;
        const double perTerm = times.leibnizSecondsPerTerm();
        measuring = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(perTerm * static_cast<double>(kThreeBillion));
    }
    state.counters["measuring_ms"] = measuring * 1e3;
}

// The ratios below take the fastest of several short repetitions on each side: on a
// shared machine the chance that one of them falls in a quiet spell is what counts.
// The plain loop takes seconds a repetition, so it has fewer.
constexpr int kIterations = 2;
constexpr int kRepetitions = 9;
constexpr int kLongRepetitions = 3;

std::string repeated(const std::string& benchmark, int iterations = kIterations,
                     int repetitions = kRepetitions)
{
    return benchmark + "/iterations:" + std::to_string(iterations)
           + "/repeats:" + std::to_string(repetitions);
}

void repeatedly(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Unit(benchmark::kMillisecond)->Iterations(kIterations)->Repetitions(kRepetitions);
}

std::string termsName(std::int64_t terms)
{
    return terms == kBillion ? "1e9" : terms == kThreeBillion ? "3e9" : std::to_string(terms);
}

// Registers the plain loop for `terms`; returns the name its time is kept under.
std::string plainLoop(std::int64_t terms)
{
    const std::string name = "BM_PlainLoop/" + termsName(terms);
    benchmark::RegisterBenchmark(name.c_str(), BM_PlainLoop, terms)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(kLongRepetitions);
    return repeated(name, 1, kLongRepetitions);
}

template <class Benchmark>
std::string onThreads(const char* base, Benchmark benchmark, std::int64_t terms, unsigned threads)
{
    const std::string name =
        std::string(base) + "/" + termsName(terms) + "/threads:" + std::to_string(threads);
    benchmark::RegisterBenchmark(name.c_str(), benchmark, terms, threads)->Apply(repeatedly);
    return repeated(name);
}

const bool registered = [] {
    const unsigned all = std::max(1u, std::thread::hardware_concurrency());
    const std::string plain1e9 = plainLoop(kBillion);
    const std::string plain3e9 = plainLoop(kThreeBillion);
    const std::string engine1e9 = onThreads("BM_LeibnizEngine", BM_LeibnizEngine, kBillion, all);
    const std::string engine3e9 = onThreads("BM_LeibnizEngine", BM_LeibnizEngine, kThreeBillion, all);
    const std::string limit1e9 = onThreads("BM_MachineLimit", BM_MachineLimit, kBillion, all);
    const std::string limit3e9 = onThreads("BM_MachineLimit", BM_MachineLimit, kThreeBillion, all);
    BENCHMARK(BM_BareAdditionChain)->Apply(repeatedly);
    BENCHMARK(BM_LeibnizWindow)->Apply(repeatedly);
    BENCHMARK(BM_LeibnizWindowEarlierEdition)->Apply(repeatedly);
    BENCHMARK(BM_LeibnizWindowRepaintEveryCheckpoint)->Unit(benchmark::kMillisecond)->Iterations(1);
    BENCHMARK(BM_LeibnizEstimate)->UseManualTime()->Apply(repeatedly);

    bench::addRatio("Leibniz engine / plain loop, 10^9 terms", engine1e9, plain1e9, "for comparison");
    bench::addRatio("Leibniz engine / plain loop, 3x10^9 terms", engine3e9, plain3e9,
                    "the window's room: target for the window <= 0.05");
    bench::addRatio("Leibniz window (paced) / plain loop, 3x10^9 terms", repeated("BM_LeibnizWindow"),
                    plain3e9, "target <= 0.05");
    bench::addRatio("Leibniz engine / machine limit, 10^9 terms", engine1e9, limit1e9, "target <= 1.5");
    bench::addRatio("Leibniz engine / machine limit, 3x10^9 terms", engine3e9, limit3e9, "target <= 1.5");
    const auto engineOn = [&](unsigned threads) {
        return threads == all ? engine1e9
                              : onThreads("BM_LeibnizEngine", BM_LeibnizEngine, kBillion, threads);
    };
    const std::string oneThread = engineOn(1);
    bench::addRatio("Leibniz engine on 1 thread / bare addition chain, per term", oneThread,
                    repeated("BM_BareAdditionChain"), "the engine before: 1.02",
                    static_cast<double>(kHundredMillion) / static_cast<double>(kBillion));
    std::vector<unsigned> scaled;
    for (const unsigned threads : {2u, 4u, 8u})
        if (threads < all)
            scaled.push_back(threads);
    if (all > 1)
        scaled.push_back(all);
    for (const unsigned threads : scaled)
        bench::addRatio("Leibniz engine scaling, 1 to " + std::to_string(threads) + " threads, x linear",
                        oneThread, engineOn(threads), threads == all ? "target >= 0.7" : "for comparison",
                        1.0 / threads);
    bench::addRatio("Leibniz window of the earlier edition (paced, 10^8 terms) / plain loop, per term",
                    repeated("BM_LeibnizWindowEarlierEdition"), plain1e9, "for comparison",
                    static_cast<double>(kBillion) / static_cast<double>(kHundredMillion));
    bench::addRatio("Leibniz window, repaint at every checkpoint / plain loop, per term",
                    "BM_LeibnizWindowRepaintEveryCheckpoint/iterations:1", plain1e9,
                    "measured on 10^6 terms; for comparison, not shipped",
                    static_cast<double>(kBillion) / static_cast<double>(kRepaintEveryTerms));
    bench::addRatio("time estimate for 3x10^9 terms / engine run",
                    repeated("BM_LeibnizEstimate") + "/manual_time", engine3e9, "target 0.95 to 1.05");
    bench::addRatio("time estimate for 3x10^9 terms / window run",
                    repeated("BM_LeibnizEstimate") + "/manual_time", repeated("BM_LeibnizWindow"),
                    "for comparison");
    return true;
}();

}  // namespace
