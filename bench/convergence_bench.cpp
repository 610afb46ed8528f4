// SPDX-License-Identifier: MIT
// The convergence table and picture of the largest count, as a teacher's script asks the
// program for them: one whole process.
#include <QProcess>
#include <QString>
#include <benchmark/benchmark.h>

#include "bench/bench_support.h"
#include "bench/ratios.h"

namespace tandrel {
namespace {

// `Tandrel --convergence 2305843009213693952 --plot convergence.png` (2^61), from the start of the
// process to its end: every sum, the table printed, the PNG written.
void BM_ConvergenceProcess(benchmark::State& state)
{
    const QString picture = QString::fromStdString((bench::benchDrives() / "convergence.png").string());
    for (auto _ : state) {
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        process.start(QStringLiteral(TANDREL_PROGRAM_DIR "/Tandrel"),
                      {QStringLiteral("--convergence"), QStringLiteral("2305843009213693952"),
                       QStringLiteral("--plot"), picture});
        if (!process.waitForFinished(60'000) || process.exitCode() != 0) {
            state.SkipWithError("Tandrel --convergence failed");
            return;
        }
    }
}

BENCHMARK(BM_ConvergenceProcess)->Unit(benchmark::kMillisecond)->Iterations(10);

const bool registered = [] {
    bench::addFigure("Tandrel --convergence 2^61 --plot PNG, one process",
                     "BM_ConvergenceProcess/iterations:10", "ms", "target < 1000 ms");
    return true;
}();

}  // namespace
}  // namespace tandrel
