// SPDX-License-Identifier: MIT
#include "ratios.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <vector>

namespace tandrel::bench {
namespace {

struct Ratio {
    std::string label, numerator, denominator, target;
    double numeratorScale;
};

struct Figure {
    std::string label, benchmark, unit, target;
};

struct CountedRatio {
    std::string label, benchmark, counter, target;
};

std::vector<CountedRatio>& countedRatios()
{
    static std::vector<CountedRatio> all;
    return all;
}

// Each benchmark's counters, as its last run left them.
std::map<std::string, std::map<std::string, double>>& counters()
{
    static std::map<std::string, std::map<std::string, double>> kept;
    return kept;
}

std::vector<Figure>& figures()
{
    static std::vector<Figure> all;
    return all;
}

std::vector<Ratio>& ratios()
{
    static std::vector<Ratio> all;
    return all;
}

std::map<std::string, double>& bestNanoseconds()
{
    static std::map<std::string, double> times;
    return times;
}

// Prints as the console reporter does, and keeps each benchmark's time per iteration;
// of repeated runs, the fastest: the one the rest of a shared machine disturbed least.
class RecordingReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            const double nanoseconds = run.GetAdjustedRealTime()
                                       * benchmark::GetTimeUnitMultiplier(benchmark::kNanosecond)
                                       / benchmark::GetTimeUnitMultiplier(run.time_unit);
            const auto [kept, added] = bestNanoseconds().try_emplace(run.benchmark_name(), nanoseconds);
            if (!added)
                kept->second = std::min(kept->second, nanoseconds);
            for (const auto& [name, counter] : run.counters)
                counters()[run.benchmark_name()][name] = counter.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

void addRatio(std::string label, std::string numerator, std::string denominator, std::string target,
              double numeratorScale)
{
    ratios().push_back(
        {std::move(label), std::move(numerator), std::move(denominator), std::move(target), numeratorScale});
}

void addCountedRatio(std::string label, std::string benchmark, std::string counter, std::string target)
{
    countedRatios().push_back(
        {std::move(label), std::move(benchmark), std::move(counter), std::move(target)});
}

void addFigure(std::string label, std::string benchmark, std::string unit, std::string target)
{
    figures().push_back({std::move(label), std::move(benchmark), std::move(unit), std::move(target)});
}

int runBenchmarksAndPrintRatios()
{
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    int printed = 0;
    std::printf("\n");
    for (const Figure& figure : figures()) {
        const auto time = bestNanoseconds().find(figure.benchmark);
        if (time == bestNanoseconds().end())
            continue;
        const double nanosecondsPerUnit = figure.unit == "ms" ? 1e6 : 1e3;
        std::printf("figure %-57s %9.1f %s  (%s)\n", figure.label.c_str(), time->second / nanosecondsPerUnit,
                    figure.unit.c_str(), figure.target.c_str());
        ++printed;
    }
    for (const CountedRatio& ratio : countedRatios()) {
        const auto ran = counters().find(ratio.benchmark);
        if (ran == counters().end() || !ran->second.contains(ratio.counter))
            continue;
        std::printf("ratio %-58s %6.3f  (%s)\n", ratio.label.c_str(), ran->second.at(ratio.counter),
                    ratio.target.c_str());
        ++printed;
    }
    for (const Ratio& ratio : ratios()) {
        const auto top = bestNanoseconds().find(ratio.numerator);
        const auto bottom = bestNanoseconds().find(ratio.denominator);
        if (top == bestNanoseconds().end() || bottom == bestNanoseconds().end())
            continue;
        std::printf("ratio %-58s %6.3f  (%s)\n", ratio.label.c_str(),
                    ratio.numeratorScale * top->second / bottom->second, ratio.target.c_str());
        ++printed;
    }
    return printed;
}

}  // namespace tandrel::bench
