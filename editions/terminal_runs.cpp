// SPDX-License-Identifier: MIT
#include "terminal_runs.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <unistd.h>

#include "engine/archimedes.h"
#include "engine/leibniz.h"
#include "platform/runtime/number_text.h"
#include "platform/runtime/output_files.h"
#include "platform/runtime/text_to_number.h"
#include "platform/toolkit/end_requests.h"
#include "windows/edition.h"

namespace tandrel {
namespace {

void say(const Edition& edition, const std::string& text)
{
    std::fprintf(stderr, "%s: %s\n", edition.programName(), text.c_str());
}

// A result line as the file holds it.
void printResultLine(std::string_view line)
{
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fwrite("\r\n", 1, 2, stdout);
}

void sayUnsaved(const Edition& edition, const OutputFiles& files, std::string_view fixedPath)
{
    say(edition, "no se ha podido guardar el resultado en " + std::string(fixedPath) + " ("
                     + files.drives().hostPath(fixedPath).string() + ")");
}

// The step reached, on one line of standard error rewritten some ten times a second,
// where a person watches it; a run is stopped by the signals that end the program.
class TerminalProgress final : public LeibnizObserver {
public:
    explicit TerminalProgress(bool shown) : shown_(shown) {}

    void runStarting(double count) override { count_ = count; }
    bool checkpointWanted() override
    {
        if (!shown_)
            return false;
        const auto now = std::chrono::steady_clock::now();
        if (now < nextLine_)
            return false;
        nextLine_ = now + std::chrono::milliseconds(100);
        return true;
    }
    // The last checkpoint comes with the end of the run, which takes the line away.
    void checkpointReached(std::int64_t k, double, bool last) override
    {
        if (last)
            return;
        std::fprintf(stderr, "\r%s de %s términos", numberText(k).c_str(), numberText(count_).c_str());
        drawn_ = true;
    }
    void finished() override
    {
        if (drawn_)
            std::fputs("\r\033[K", stderr);
    }
    bool stopRequested() override { return EndRequests::arrived(); }

private:
    bool shown_;
    double count_ = 0;
    std::chrono::steady_clock::time_point nextLine_{};
    bool drawn_ = false;
};

}  // namespace

int runLeibnizInTerminal(const QString& count, const Edition& edition)
{
    if (!textToNumber(count.toStdString())) {
        say(edition, "el número de términos no es válido («" + count.toStdString() + "»)");
        return 2;
    }
    // The earlier edition sums its own count, as its window does.
    const std::string countText = edition.leibnizCount(count).toStdString();
    OutputFiles files(DriveMap::fromEnvironment());
    const EndRequests endRequests;
    TerminalProgress progress(::isatty(STDERR_FILENO) == 1);
    const LeibnizOutcome outcome = runLeibniz(countText, progress, files);
    files.closeAll();
    if (outcome.stopped) {
        say(edition, "cálculo interrumpido; " + std::string(kLeibnizResultPath) + " queda como estaba");
        return 1;
    }
    for (const std::string& line : outcome.resultLines)
        printResultLine(line);
    if (outcome.fileFailed) {
        sayUnsaved(edition, files, kLeibnizResultPath);
        return 1;
    }
    return 0;
}

int runArchimedesInTerminal(const Edition& edition)
{
    OutputFiles files(DriveMap::fromEnvironment());
    // The digits do not depend on the answer to the error question: the run goes on,
    // and a file that could not be written is named at the end.
    ArchimedesObserver unseen;
    ArchimedesValues values;
    const ArchimedesOutcome outcome = runArchimedes(values, unseen, files);
    files.closeAll();
    printResultLine(outcome.sumLine);
    if (outcome.digitFileFailed)
        sayUnsaved(edition, files, kArchimedesDigitPath);
    if (outcome.sumFileFailed)
        sayUnsaved(edition, files, kArchimedesSumPath);
    return outcome.digitFileFailed || outcome.sumFileFailed ? 1 : 0;
}

}  // namespace tandrel
