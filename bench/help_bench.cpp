// SPDX-License-Identifier: MIT
// Loading a help topic of the largest size the program reads: the single-byte decoding
// alone, and the whole click (read, decode, show in the text box) for a text of short
// lines, for one without any line break and for one of nothing but line breaks, the
// text box's worst case (each line is a block of its own: over a microsecond a line).
#include <QPushButton>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>

#include "app/system_services.h"
#include "bench/bench_support.h"
#include "runtime/single_byte_text.h"
#include "toolkit/services/help_topic_files.h"
#include "windows/edition.h"
#include "windows/help/help_window.h"
#include "windows/help/ui_help_window.h"
#include "windows/program.h"

namespace {

using namespace tandrel;

constexpr std::size_t kTopicBytes = kLargestSingleByteText;

std::string linesOfText()
{
    const std::string line = "Una l\xEDnea de un tema de ayuda muy largo, con \x93"
                             "comillas\x94 y \x80.\r\n";
    std::string bytes;
    while (bytes.size() < kTopicBytes)
        bytes += line;
    bytes.resize(kTopicBytes);
    return bytes;
}

std::string everyByte()
{
    std::string bytes;
    while (bytes.size() < kTopicBytes)
        bytes += static_cast<char>(bytes.size() % 256);
    return bytes;
}

void BM_Windows1252Decode(benchmark::State& state)
{
    const std::string bytes = everyByte();
    for (auto _ : state)
        benchmark::DoNotOptimize(windows1252ToUtf8(bytes));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

// The topics of one folder.
class FolderTopics final : public HelpTopicFiles {
public:
    explicit FolderTopics(const std::filesystem::path& folder) : reader_({folder}) {}
    TextRead read(std::string_view name) override { return reader_.read(name); }
    std::vector<std::filesystem::path> folders() const override { return reader_.folders(); }

private:
    TextFileReader reader_;
};

void topicLoad(benchmark::State& state, const std::string& bytes)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tandrel-bench-help";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "t_calcular.txt", std::ios::binary) << bytes;
    SystemServices system(bench::unaskedWorkerThreads());
    FolderTopics topics(folder);
    Services services = system.services();
    Services withTopics{services.messages,         services.beeper,  services.clock,
                        services.programs,         services.pacer,   services.files,
                        services.calculationTimes, services.leibniz, services.clipboard,
                        services.fontDialog,       topics,           services.saveDialog,
                        services.leibnizThreads};
    Program program(Edition::full(), withTopics);
    HelpWindow& window = program.showHelpWindow();
    for (auto _ : state)
        window.ui().calculatingButton->click();
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void BM_HelpTopicLoadLines(benchmark::State& state)
{
    topicLoad(state, linesOfText());
}

void BM_HelpTopicLoadOneLine(benchmark::State& state)
{
    topicLoad(state, std::string(kTopicBytes, 'x'));
}

void BM_HelpTopicLoadBlankLines(benchmark::State& state)
{
    topicLoad(state, std::string(kTopicBytes, '\n'));
}

BENCHMARK(BM_Windows1252Decode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HelpTopicLoadLines)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_HelpTopicLoadOneLine)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_HelpTopicLoadBlankLines)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
