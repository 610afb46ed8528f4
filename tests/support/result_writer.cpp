// SPDX-License-Identifier: MIT
// A program of its own that writes result files as a run of Tandrel does, for the tests
// of what one program leaves behind for the next or meets from another at once:
//   tandrel_result_writer DRIVES exit          ends by exit() with C:\tandrel1.txt open
//   tandrel_result_writer DRIVES killed        is killed (SIGKILL) with it open
//   tandrel_result_writer DRIVES runs COUNT N  both calculations N times; status 0 when
//                                              every run saved its files
#include <csignal>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unistd.h>

#include "engine/archimedes.h"
#include "engine/leibniz/run.h"
#include "runtime/output_files.h"
#include "tests/support/test_threads.h"

namespace {

using namespace tandrel;

[[noreturn]] void endWithAFileOpen(const char* drives, bool killed)
{
    OutputFiles files{DriveMap(drives)};
    const auto file = files.open("C:\\tandrel1.txt");
    if (!file || !files.writeLine(*file, "half"))
        std::exit(2);
    if (killed)
        ::kill(::getpid(), SIGKILL);
    std::exit(1);
}

bool runBothOver(const char* drives, const std::string& count, int rounds)
{
    OutputFiles files{DriveMap(drives)};
    LeibnizObserver leibniz;
    ArchimedesObserver archimedes;
    bool saved = true;
    for (int round = 0; round < rounds; ++round) {
        saved = !runLeibniz(readLeibnizCount(count), leibniz, files).fileFailed && saved;
        ArchimedesValues values;
        const ArchimedesOutcome outcome = runArchimedes(values, archimedes, files);
        saved = !outcome.digitFileFailed && !outcome.sumFileFailed && saved;
    }
    return saved;
}

}  // namespace

int main(int argc, char* argv[])
{
    const std::string_view mode = argc > 2 ? argv[2] : "";
    if (argc == 3 && (mode == "exit" || mode == "killed"))
        endWithAFileOpen(argv[1], mode == "killed");
    if (argc == 5 && mode == "runs")
        return runBothOver(argv[1], argv[3], std::atoi(argv[4])) ? 0 : 1;
    return 64;
}
