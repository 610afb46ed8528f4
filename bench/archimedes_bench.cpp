// SPDX-License-Identifier: MIT
// The Archimedes run without a window against bc working out the same sum in a process
// of its own, and the whole run in its window with the display paced or not.
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QProcess>
#include <benchmark/benchmark.h>
#include <fstream>
#include <iterator>

#include "app/system_services.h"
#include "bench/bench_support.h"
#include "bench/ratios.h"
#include "engine/archimedes.h"
#include "runtime/output_files.h"
#include "windows/archimedes/archimedes_window.h"
#include "windows/archimedes/ui_archimedes_window.h"
#include "windows/edition.h"
#include "windows/program.h"

namespace {

using namespace tandrel;

const QString kBc = QStringLiteral("/usr/bin/bc");
// The same digits: bc truncates each quotient at the scale, as the long division does.
const QByteArray kBcInput = "scale=10001; 22/7+223/71\n";

void BM_ArchimedesEngine(benchmark::State& state)
{
    OutputFiles files{DriveMap(bench::benchDrives())};
    ArchimedesObserver unseen;
    for (auto _ : state) {
        ArchimedesValues values;
        runArchimedes(values, unseen, files);
        benchmark::DoNotOptimize(values.lowerBoundDigits.data());
    }
    files.closeAll();
}

// The sum file as the engine writes it.
std::string engineSumFile()
{
    OutputFiles files{DriveMap(bench::benchDrives())};
    ArchimedesObserver unseen;
    ArchimedesValues values;
    runArchimedes(values, unseen, files);
    files.closeAll();
    std::ifstream in(files.drives().hostPath(kArchimedesSumPath), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void BM_BcArchimedesSum(benchmark::State& state)
{
    if (!QFileInfo(kBc).isExecutable()) {
        state.SkipWithError("no /usr/bin/bc (scripts/bench installs it)");
        return;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // One line of digits, as the engine writes them.
    environment.insert(QStringLiteral("BC_LINE_LENGTH"), QStringLiteral("0"));
    QByteArray output;
    for (auto _ : state) {
        QProcess bc;
        bc.setProcessEnvironment(environment);
        bc.start(kBc, {QStringLiteral("-q")});
        bc.write(kBcInput);
        bc.closeWriteChannel();
        bc.waitForFinished(-1);
        output = bc.readAllStandardOutput();
    }
    // "6.<digits>\n" from bc is the sum file's "6,<digits>\r\n".
    if (!output.startsWith("6.") || !output.endsWith('\n')
        || "6," + output.sliced(2, output.size() - 3).toStdString() + "\r\n" != engineSumFile())
        state.SkipWithError("bc and the engine give different sums");
}

// The whole run in the Archimedes window, from the fourth tick to its end: real widgets
// on screen (offscreen), extra information ticked, the real pacer, or one repaint per
// column when `everyColumn`.
void windowedRun(benchmark::State& state, bool everyColumn)
{
    qputenv("TANDREL_DRIVES", bench::benchDrives().string().c_str());
    SystemServices system(bench::unaskedWorkerThreads());
    bench::AlwaysDue every;
    Services services = everyColumn ? bench::withPacer(system.services(), every) : system.services();
    bench::timeTheRunningTick(state, Edition::full(), services, [](Program& program) {
        ArchimedesWindow& window = program.showArchimedesWindow();
        window.ui().extraInformationBox->setChecked(true);
        for (int tick = 1; tick <= 3; ++tick)
            window.onStartTimerTick();
        return [&window] { window.onStartTimerTick(); };
    });
}

void BM_ArchimedesWindow(benchmark::State& state)
{
    windowedRun(state, false);
}

void BM_ArchimedesWindowRepaintEveryColumn(benchmark::State& state)
{
    windowedRun(state, true);
}

BENCHMARK(BM_ArchimedesEngine)->Unit(benchmark::kMicrosecond)->Iterations(200);
BENCHMARK(BM_BcArchimedesSum)->Unit(benchmark::kMicrosecond)->Iterations(20);
BENCHMARK(BM_ArchimedesWindow)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ArchimedesWindowRepaintEveryColumn)->Unit(benchmark::kMillisecond)->Iterations(1);

const bool registered = [] {
    bench::addFigure("Archimedes engine, three phases and both files", "BM_ArchimedesEngine/iterations:200",
                     "us", "for the ratio below");
    bench::addFigure("bc, scale=10001; 22/7+223/71, one process", "BM_BcArchimedesSum/iterations:20", "us",
                     "for the ratio below");
    bench::addRatio("Archimedes engine / bc process", "BM_ArchimedesEngine/iterations:200",
                    "BM_BcArchimedesSum/iterations:20", "target < 1");
    bench::addFigure("Archimedes window (paced), fourth tick to end", "BM_ArchimedesWindow/iterations:20",
                     "ms", "target <= 100 ms");
    bench::addFigure("Archimedes window, repaint at every column",
                     "BM_ArchimedesWindowRepaintEveryColumn/iterations:1", "ms",
                     "for comparison, not shipped");
    bench::addRatio("Archimedes window, repaint at every column / paced",
                    "BM_ArchimedesWindowRepaintEveryColumn/iterations:1", "BM_ArchimedesWindow/iterations:20",
                    "for comparison, not shipped");
    return true;
}();

}  // namespace
