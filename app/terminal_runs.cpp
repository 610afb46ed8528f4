// SPDX-License-Identifier: MIT
#include "terminal_runs.h"

#include <QFile>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>

#include "app/terminal_text.h"
#include "charts/convergence_picture.h"
#include "engine/archimedes.h"
#include "engine/convergence.h"
#include "engine/convergence_table.h"
#include "engine/leibniz/run.h"
#include "runtime/number_text.h"
#include "runtime/output_files.h"
#include "runtime/standard_streams.h"
#include "runtime/text_to_number.h"
#include "toolkit/application/end_requests.h"
#include "windows/edition.h"

namespace tandrel {
namespace {

void say(const Edition& edition, const std::string& text)
{
    // What is printed before comes first, where both streams go to one terminal.
    std::fflush(stdout);
    std::fprintf(stderr, "%s: %s\n", edition.programName(), text.c_str());
}

// A result line as the file holds it.
void printResultLine(std::string_view line)
{
    writeStandardOutput(line);
    writeStandardOutput("\r\n");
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
    void checkpointReached(const StepNumber& k, double, bool last) override
    {
        if (last)
            return;
        std::fprintf(stderr, "\r%s de %s términos", k.text().c_str(), numberText(count_).c_str());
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

// The Archimedes run, stopped by the signals that end the program until its files are
// put in place.
class TerminalArchimedesRun final : public ArchimedesObserver {
public:
    bool stopRequested() override { return EndRequests::arrived(); }
};

std::string quoted(const QString& typed)
{
    return "«" + shownOnATerminal(typed).toStdString() + "»";
}

}  // namespace

int runLeibnizInTerminal(const QString& count, unsigned threads, const Edition& edition)
{
    const std::optional<LeibnizCount> typed = readLeibnizCount(count.toStdString());
    if (!typed) {
        say(edition, "el número de términos no es válido (" + quoted(count) + ")");
        return 2;
    }
    // A count no step equals would end the run with an empty result file: a script would
    // be told of success while its result is gone.
    if (!wholeCount(typed->number)) {
        say(edition, "el número de términos ha de ser un entero de 1 a " + numberText(kLargestWholeCount)
                         + " (" + quoted(count) + ")");
        return 2;
    }
    // The earlier edition sums its own count, as its window does.
    const std::optional<QString> fixed = edition.fixedLeibnizCount();
    const std::optional<LeibnizCount> summed = fixed ? readLeibnizCount(fixed->toStdString()) : typed;
    OutputFiles files(DriveMap::fromEnvironment());
    const EndRequests endRequests;
    TerminalProgress progress(::isatty(STDERR_FILENO) == 1);
    const LeibnizOutcome outcome = runLeibniz(summed, progress, files, threads);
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
    const EndRequests endRequests;
    // The digits do not depend on the answer to the error question: the run goes on,
    // and a file that could not be written is named at the end.
    TerminalArchimedesRun run;
    ArchimedesValues values;
    const ArchimedesOutcome outcome = runArchimedes(values, run, files);
    files.closeAll();
    if (outcome.stopped) {
        say(edition, "cálculo interrumpido; " + std::string(kArchimedesDigitPath) + " y "
                         + std::string(kArchimedesSumPath) + " quedan como estaban");
        return 1;
    }
    printResultLine(outcome.sumLine);
    if (outcome.digitFileFailed)
        sayUnsaved(edition, files, kArchimedesDigitPath);
    if (outcome.sumFileFailed)
        sayUnsaved(edition, files, kArchimedesSumPath);
    // Asked to end once the digit file was in place: the run went on to keep the pair whole.
    if (EndRequests::arrived()) {
        say(edition, "cálculo interrumpido cuando ya se guardaba; " + std::string(kArchimedesDigitPath)
                         + " y " + std::string(kArchimedesSumPath) + " son los de este cálculo");
        return 1;
    }
    return outcome.digitFileFailed || outcome.sumFileFailed ? 1 : 0;
}

int runConvergenceInTerminal(const QString& count, bool csv, const std::optional<QString>& picturePath,
                             unsigned threads, const Edition& edition)
{
    const std::optional<double> number = textToNumber(count.toStdString());
    const std::optional<std::int64_t> steps = number ? wholeCount(*number) : std::nullopt;
    if (!steps) {
        say(edition, "el número de términos ha de ser un entero de 1 a " + numberText(kLargestWholeCount)
                         + " (" + quoted(count) + ")");
        return 2;
    }
    if (picturePath && !pictureFormatFor(QFile::encodeName(*picturePath).toStdString())) {
        say(edition, "la imagen ha de ser un archivo .png o .svg (" + quoted(*picturePath) + ")");
        return 2;
    }
    const EndRequests endRequests;
    const std::optional<Convergence> convergence =
        leibnizConvergence(*steps, threads, [] { return EndRequests::arrived(); });
    // Nothing is printed nor saved of a convergence cut short.
    if (!convergence || EndRequests::arrived()) {
        say(edition, "cálculo interrumpido");
        return 1;
    }
    const std::string table = csv ? convergenceCsv(*convergence) : convergenceTable(*convergence);
    writeStandardOutput(QString::fromStdString(table).toLocal8Bit().toStdString());
    if (picturePath
        && !saveConvergencePicture(*convergence, QFile::encodeName(*picturePath).toStdString()).saved) {
        say(edition, "no se ha podido guardar la imagen en " + quoted(*picturePath));
        return 1;
    }
    return 0;
}

}  // namespace tandrel
