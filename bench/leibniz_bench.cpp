// SPDX-License-Identifier: MIT
// The Leibniz sum for counts from 10^9 to 2^52 and the one that costs the most, in the
// engine and in the window, against the plain loop of one division per term over 10^8
// terms; a process of the command line for counts from 1 to its largest against the
// program's start alone; the two forms of the sum that the crossover chooses between; the
// sums of a convergence, and the walk from step 1 that the build makes for the anchors,
// on 1 to all processors; the main window's estimate against the run.
#include <QCoreApplication>
#include <QEvent>
#include <QProcess>
#include <QProcessEnvironment>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/system_services.h"
#include "bench/bench_support.h"
#include "bench/ratios.h"
#include "engine/calculation_times.h"
#include "engine/convergence.h"
#include "engine/leibniz/run.h"
#include "engine/leibniz/series.h"
#include "engine/leibniz/ties.h"
#include "engine/leibniz/units.h"
#include "engine/leibniz/walk.h"
#include "runtime/processors.h"
#include "tests/support/in_order_sums.h"
#include "windows/edition.h"
#include "windows/leibniz/leibniz_window.h"
#include "windows/program.h"

namespace {

using namespace tandrel;

constexpr std::int64_t kHundredMillion = 100'000'000;
constexpr std::int64_t kTrillion = 1'000'000'000'000;
constexpr std::int64_t kTwoTo52 = std::int64_t{1} << 52;
const std::vector<std::int64_t> kCounts = {1'000'000'000, kTrillion, 1'000'000'000'000'000, kTwoTo52,
                                           costliestLeibnizCount()};

// "1e12 terms", "2^52 terms", or the count whose sum makes the most divisions.
std::string countName(std::int64_t count)
{
    if (count == costliestLeibnizCount())
        return "the costliest count";
    if (count == kTwoTo52)
        return "2^52 terms";
    return "1e" + std::to_string(static_cast<int>(std::lround(std::log10(static_cast<double>(count)))))
           + " terms";
}

void BM_PlainLoop(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(testing::inOrderSum(kHundredMillion));
}

// What the run's checkpoints cost without a window: the approximation worked out.
class NoDisplay final : public LeibnizProgress {
    void checkpointReached(const StepNumber&, double sum, bool) override
    {
        benchmark::DoNotOptimize(4.0 * sum);
    }
};

// On the calling thread: a sum from an anchor is too short for workers.
void BM_LeibnizEngine(benchmark::State& state, std::int64_t count)
{
    NoDisplay display;
    for (auto _ : state)
        benchmark::DoNotOptimize(sumLeibnizSeries(StepNumber(count), display));
}

// The sums of the convergence for the command line's largest count, 2^61, on
// `processors` processors.
void BM_ConvergenceSums(benchmark::State& state, unsigned processors)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(leibnizConvergence(kLargestWholeCount, processors - 1));
}

// The walk from step 1 to 2^52 that the build makes for the anchors' sums, on `processors`
// processors.
void BM_WalkFromTheFirstStep(benchmark::State& state, unsigned processors)
{
    const std::int64_t marks[] = {kTwoTo52};
    const SumInUnits start[] = {kSumAfterTheFirstStep};
    const SeriesWalk walk(marks, start);
    LeibnizProgress unseen;
    for (auto _ : state)
        benchmark::DoNotOptimize(walk.sums(unseen, 0, processors - 1));
}

// The seconds of `Tandrel` with `arguments`, from the start of the process to its end,
// result file included; nothing when it failed.
std::optional<double> processSeconds(const QStringList& arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TANDREL_DRIVES"),
                       QString::fromStdString(bench::benchDrives().string()));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    const auto start = std::chrono::steady_clock::now();
    process.start(QStringLiteral(TANDREL_PROGRAM_DIR "/Tandrel"), arguments);
    if (!process.waitForFinished(60'000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return std::nullopt;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values)
{
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// A process of `Tandrel` with `arguments` and one of `Tandrel --version`, in turn, at each
// iteration: the counter "ratio" is the median of their ratios. Run in turn, a busy spell
// of a shared machine falls on both sides of a pair, and the median leaves out the few
// pairs it fell on unevenly.
void BM_ProcessAgainstTheStart(benchmark::State& state, const QStringList& arguments)
{
    std::vector<double> ratios;
    std::vector<double> runs;
    std::vector<double> starts;
    for (auto _ : state) {
        const std::optional<double> run = processSeconds(arguments);
        const std::optional<double> start = processSeconds({QStringLiteral("--version")});
        if (!run || !start) {
            state.SkipWithError(("Tandrel " + arguments.join(' ').toStdString() + " failed").c_str());
            return;
        }
        ratios.push_back(*run / *start);
        runs.push_back(*run * 1e3);
        starts.push_back(*start * 1e3);
    }
    state.counters["ratio"] = median(ratios);
    state.counters["run_ms"] = median(runs);
    state.counters["start_ms"] = median(starts);
}

// The whole run of `terms` in the Leibniz window of `edition`, from the fifth tick of its
// countdown until the run's outcome is back on the window's thread: real widgets,
// offscreen, the real pacer. The earlier edition runs its fixed count of 10^8 whatever
// `terms` says.
void windowedRun(benchmark::State& state, Edition edition, const QString& terms)
{
    qputenv("TANDREL_DRIVES", bench::benchDrives().string().c_str());
    SystemServices system(bench::unaskedWorkerThreads());
    bench::timeTheRunningTick(state, edition, system.services(), [&terms](Program& program) {
        LeibnizWindow& window = program.showLeibnizWindow(terms);
        for (int tick = 1; tick <= 4; ++tick)
            window.onCountdownTick();
        return [&window] {
            window.onCountdownTick();
            while (window.isRunning())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        };
    });
}

void BM_LeibnizWindow(benchmark::State& state, const QString& terms)
{
    windowedRun(state, Edition::full(), terms);
}

void BM_LeibnizWindowEarlierEdition(benchmark::State& state)
{
    windowedRun(state, Edition::earlier(), QStringLiteral("6"));
}

// The two forms the crossover chooses between, on one thread, each a division per item:
// 2^20 steps one by one ending just below the crossover, and 2^20 values by runs just past
// it, whose runs are then about one step long. Both without a tie among them, as the forms
// take their stretches: below the last tie under the crossover with room for them
// (66 847 232), and from the first one past it (67 371 521).
constexpr std::int64_t kFormItems = std::int64_t{1} << 20;
constexpr std::int64_t kOneByOneLast = 66'847'231;
constexpr std::int64_t kByRunsFirst = 67'371'522;
static_assert(!tieAmong(kOneByOneLast - kFormItems + 1, kOneByOneLast));

void BM_OneByOneBelowTheCrossover(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(unitsOneByOne(kOneByOneLast - kFormItems + 1, kOneByOneLast));
}

void BM_ByRunsPastTheCrossover(benchmark::State& state)
{
    // The steps whose terms take the kFormItems values below the one at kByRunsFirst.
    const std::int64_t last = termUnits(termUnits(kByRunsFirst) - kFormItems);
    if (tieAmong(kByRunsFirst, last)) {
        state.SkipWithError("a tie among the steps");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(unitsByRuns(kByRunsFirst, last));
}

// The main window's estimate for a run of `count` terms, as the benchmark's time, to set
// beside the run itself; the counter is the wait for the first estimate.
void BM_LeibnizEstimate(benchmark::State& state, double count)
{
    double measuring = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        MeasuredCalculationTimes times;
        const double seconds = leibnizSeconds(count, times.leibnizSecondsPerDivision());
        measuring = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
    }
    state.counters["measuring_ms"] = measuring * 1e3;
}

// The pairs of processes each comparison of a command line run with the program's start
// takes.
constexpr int kProcessPairs = 21;

// The ratios below take the fastest of several short repetitions on each side: on a
// shared machine the chance that one of them falls in a quiet spell is what counts.
constexpr int kIterations = 3;
constexpr int kRepetitions = 9;

std::string repeated(const std::string& benchmark, int iterations = kIterations)
{
    return benchmark + "/iterations:" + std::to_string(iterations)
           + "/repeats:" + std::to_string(kRepetitions);
}

void repeatedly(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Unit(benchmark::kMillisecond)->Iterations(kIterations)->Repetitions(kRepetitions);
}

template <class Benchmark, class... Arguments>
std::string registered(const std::string& name, Benchmark benchmark, Arguments... arguments)
{
    benchmark::RegisterBenchmark(name.c_str(), benchmark, arguments...)->Apply(repeatedly);
    return repeated(name);
}

// Counts from 1 to the command line's largest: one by one, by runs, past 2^52, on both
// sides of the two half units at 2^53 and 2^53 + 1, and past them.
const std::pair<const char*, const char*> kCommandLineCounts[] = {
    {"1", "1"},
    {"10^3", "1000"},
    {"10^6", "1000000"},
    {"10^9", "1000000000"},
    {"10^12", "1000000000000"},
    {"10^15", "1000000000000000"},
    {"2^52", "4503599627370496"},
    {"2^52+1", "4503599627370497"},
    {"2^53", "9007199254740992"},
    {"2^53+2", "9007199254740994"},
    {"10^16", "10000000000000000"},
    {"10^17", "100000000000000000"},
    {"10^18", "1000000000000000000"},
    {"2^61", "2305843009213693952"},
};

// The processors to measure the scaling on: 2, 4 and 8 where there are more, and all.
std::vector<unsigned> processorsToScaleOn(unsigned all)
{
    std::vector<unsigned> scaled;
    for (const unsigned processors : {2u, 4u, 8u})
        if (processors < all)
            scaled.push_back(processors);
    if (all > 1)
        scaled.push_back(all);
    return scaled;
}

// `benchmark` on one processor against itself on each of `scaled`, times linear.
template <class Benchmark>
void addScaling(const std::string& name, const std::string& label, Benchmark benchmark,
                const std::vector<unsigned>& scaled)
{
    const std::string one = registered(name + "/processors:1", benchmark, 1u);
    for (const unsigned processors : scaled)
        bench::addRatio(label + ", 1 to " + std::to_string(processors) + " processors, x linear", one,
                        registered(name + "/processors:" + std::to_string(processors), benchmark, processors),
                        "for comparison", 1.0 / processors);
}

const bool registeredAll = [] {
    const unsigned all = usableProcessorCount();
    const std::string plain = registered("BM_PlainLoop/1e8", BM_PlainLoop);
    std::string engineTrillion;
    std::string engineCostliest;
    for (const std::int64_t count : kCounts) {
        const std::string engine =
            registered("BM_LeibnizEngine/" + countName(count), BM_LeibnizEngine, count);
        bench::addRatio("Leibniz engine, " + countName(count) + " / plain loop of 10^8", engine, plain,
                        "target <= 0.1");
        bench::addFigure("Leibniz engine, " + countName(count), engine, "us", "for the ratio below");
        if (count == kTrillion)
            engineTrillion = engine;
        if (count == costliestLeibnizCount())
            engineCostliest = engine;
    }
    const auto againstTheStart = [](const std::string& name, const QStringList& arguments,
                                    const char* target) {
        benchmark::RegisterBenchmark(("BM_ProcessAgainstTheStart/" + name).c_str(), BM_ProcessAgainstTheStart,
                                     arguments)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(kProcessPairs);
        bench::addCountedRatio("Tandrel " + name + " / Tandrel --version",
                               "BM_ProcessAgainstTheStart/" + name
                                   + "/iterations:" + std::to_string(kProcessPairs),
                               "ratio", target);
    };
    for (const auto& [name, count] : kCommandLineCounts)
        againstTheStart(std::string("--leibniz ") + name,
                        QStringList{QStringLiteral("--leibniz"), QString::fromLatin1(count)},
                        "target <= 1.2");
    againstTheStart("--leibniz, the costliest count",
                    QStringList{QStringLiteral("--leibniz"), QString::number(costliestLeibnizCount())},
                    "target <= 1.2");
    againstTheStart("--convergence 2^61",
                    QStringList{QStringLiteral("--convergence"), QStringLiteral("2305843009213693952")},
                    "for comparison");
    const std::string window =
        registered("BM_LeibnizWindow/1e12", BM_LeibnizWindow, QStringLiteral("1000000000000"));
    bench::addRatio("Leibniz window, 10^12 terms / plain loop of 10^8", window, plain, "target <= 0.3");
    // The fifth tick begins the run; the sixth would come a second later.
    for (const char* count : {"1000000", "1000000000000", "4503599627370496", "1E20", "1E300"}) {
        const std::string name = std::string("BM_LeibnizWindow/") + count;
        bench::addFigure(std::string("Leibniz window, ") + count + " terms, fifth tick to the end",
                         count == std::string("1000000000000")
                             ? window
                             : registered(name, BM_LeibnizWindow, QString::fromLatin1(count)),
                         "ms", "target < 1000 ms, within the fifth tick");
    }
    const std::string earlier =
        registered("BM_LeibnizWindowEarlierEdition/1e8", BM_LeibnizWindowEarlierEdition);
    bench::addRatio("Leibniz window of the earlier edition, 10^8 terms / plain loop of 10^8", earlier, plain,
                    "for comparison");

    const std::string oneByOne = registered("BM_OneByOneBelowTheCrossover", BM_OneByOneBelowTheCrossover);
    const std::string byRuns = registered("BM_ByRunsPastTheCrossover", BM_ByRunsPastTheCrossover);
    bench::addRatio("a value by runs / a step one by one, at the crossover", byRuns, oneByOne,
                    "the best crossover is 2^26 x the square root of this");

    // A run's sum is one stretch from its anchor: the many sums of a convergence and the
    // build's walk are what the threads share out.
    const std::vector<unsigned> scaled = processorsToScaleOn(all);
    addScaling("BM_ConvergenceSums/2^61", "Leibniz sums of a convergence of 2^61", BM_ConvergenceSums,
               scaled);
    addScaling("BM_WalkFromTheFirstStep/2^52", "the walk from step 1 to 2^52", BM_WalkFromTheFirstStep,
               scaled);

    benchmark::RegisterBenchmark("BM_LeibnizEstimate/1e12", BM_LeibnizEstimate,
                                 static_cast<double>(kTrillion))
        ->UseManualTime()
        ->Apply(repeatedly);
    bench::addRatio("time estimate for 10^12 terms / engine run",
                    repeated("BM_LeibnizEstimate/1e12") + "/manual_time", engineTrillion,
                    "for comparison: both far below what the window shows");
    benchmark::RegisterBenchmark("BM_LeibnizEstimate/the costliest count", BM_LeibnizEstimate,
                                 static_cast<double>(costliestLeibnizCount()))
        ->UseManualTime()
        ->Apply(repeatedly);
    bench::addRatio("time estimate for the costliest count / engine run",
                    repeated("BM_LeibnizEstimate/the costliest count") + "/manual_time", engineCostliest,
                    "target 0.9 to 1.1");
    return true;
}();

}  // namespace
