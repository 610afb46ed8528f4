// SPDX-License-Identifier: MIT
// Pasting into the main window's count box: each paste is one update of the estimates
// and one repaint of the window. The box holds at most 1024 characters, so a paste of a
// megabyte costs what the clipboard and the cut take on top of a full box; the update's
// own cost grows with the text the box holds, not with its square.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <benchmark/benchmark.h>

#include "app/system_services.h"
#include "bench/bench_support.h"
#include "bench/ratios.h"
#include "windows/edition.h"
#include "windows/main/main_window.h"
#include "windows/main/ui_main_window.h"
#include "windows/program.h"

namespace {

using namespace tandrel;

void BM_CountPaste(benchmark::State& state)
{
    // Digits too many for a number: every paste is refused, beeps and starts the blink.
    const QString text(static_cast<qsizetype>(state.range(0)), u'7');
    SystemServices system(bench::unaskedWorkerThreads());
    Program program(Edition::full(), system.services());
    MainWindow& window = program.showMainWindow();
    window.show();
    // The Leibniz method, so that the time estimate converts the count too.
    window.ui().methodList->setCurrentIndex(0);
    QLineEdit& countBox = *window.ui().countBox;
    for (auto _ : state) {
        QApplication::clipboard()->setText(text);
        countBox.selectAll();
        countBox.paste();
        window.repaint();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
    state.counters["held"] = static_cast<double>(countBox.text().size());
}

// A full box of a count that is no number blinks: each tick of the blink timer, every
// 250 ms, sets the box's font again and repaints it.
void BM_CountBlinkStepFullBox(benchmark::State& state)
{
    SystemServices system(bench::unaskedWorkerThreads());
    Program program(Edition::full(), system.services());
    MainWindow& window = program.showMainWindow();
    window.show();
    QLineEdit& countBox = *window.ui().countBox;
    countBox.setText(QString(countBox.maxLength(), u'7'));
    for (auto _ : state) {
        window.onBlinkTick();
        countBox.repaint();
    }
}

BENCHMARK(BM_CountBlinkStepFullBox)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CountPaste)->Unit(benchmark::kMillisecond)->Arg(32)->Arg(1000)->Arg(1'000'000);

const bool registered = [] {
    bench::addFigure("Paste of a megabyte into the count box, update and repaint", "BM_CountPaste/1000000",
                     "ms", "target < 100 ms: the window stays responsive");
    bench::addRatio("Count paste, time per character: 1000 characters / 32", "BM_CountPaste/1000",
                    "BM_CountPaste/32", "near 1 or below: linear in what the box holds", 32.0 / 1000);
    bench::addFigure("Blink step of a full count box, font and repaint", "BM_CountBlinkStepFullBox", "ms",
                     "target well below the 250 ms between steps");
    return true;
}();

}  // namespace
