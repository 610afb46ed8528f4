// SPDX-License-Identifier: MIT
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <optional>

#include "app/worker_threads.h"
#include "runtime/output_files.h"
#include "runtime/processors.h"
#include "toolkit/services/display_pacer.h"
#include "toolkit/services/services.h"
#include "windows/edition.h"
#include "windows/program.h"

namespace tandrel::bench {

// Where the benchmarks' result files go: a folder of their own under the system's
// temporary folder.
inline std::filesystem::path benchDrives()
{
    auto path = std::filesystem::temp_directory_path() / "tandrel-bench-drives";
    std::filesystem::create_directories(path);
    return path;
}

// The worker threads of the program's Leibniz sums when the user asks for none.
inline unsigned unaskedWorkerThreads()
{
    return leibnizWorkerThreads(std::nullopt, usableProcessorCount());
}

// Due at every request: what repainting at every checkpoint or column would cost.
class AlwaysDue final : public DisplayPacer {
public:
    bool frameDue() override { return true; }
};

// `services` with another display pacer.
inline Services withPacer(const Services& services, DisplayPacer& pacer)
{
    return {services.messages,
            services.beeper,
            services.clock,
            services.programs,
            pacer,
            services.files,
            services.calculationTimes,
            services.leibniz,
            services.clipboard,
            services.fontDialog,
            services.helpTopics,
            services.saveDialog,
            services.leibnizThreads};
}

// Times the one timer tick in which a window runs its calculation, on a fresh program
// each time. `open` shows the window, ticks it up to just before the run and returns
// that last tick; making and removing the windows is not timed.
template <class Open>
void timeTheRunningTick(benchmark::State& state, Edition edition, Services& services, Open open)
{
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<Program> program(std::in_place, edition, services);
        auto runningTick = open(*program);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        runningTick();
        state.PauseTiming();
        program.reset();
        services.files.closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

}  // namespace tandrel::bench
