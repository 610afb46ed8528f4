// SPDX-License-Identifier: MIT
#include "terminal_runs.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>

#include "app/arguments.h"
#include "app/terminal_text.h"
#include "app/terminal_voice.h"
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

QString text(std::string_view bytes)
{
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// A result line as the file holds it, but for its end: lines on a shell end in LF.
void printResultLine(std::string_view line)
{
    writeStandardOutput(line);
    writeStandardOutput("\n");
}

// Where a file is on this system: the folder as the system resolves it (through the
// links of the path), and the file's own name.
QString realPath(const std::filesystem::path& path)
{
    std::error_code error;
    const std::filesystem::path folder =
        std::filesystem::canonical(std::filesystem::absolute(path).parent_path(), error);
    return shownOnATerminal(argumentText((error ? path : folder / path.filename()).string()));
}

void saySaved(const TerminalVoice& voice, const OutputFiles& files, std::string_view fixedPath)
{
    voice.say(voice.inLanguage(QStringLiteral("%1 guardado en %2"), QStringLiteral("%1 saved as %2"))
                  .arg(text(fixedPath), realPath(files.drives().hostPath(fixedPath))));
}

void sayUnsaved(const TerminalVoice& voice, const OutputFiles& files, std::string_view fixedPath)
{
    voice.say(voice
                  .inLanguage(QStringLiteral("no se ha podido guardar el resultado en %1 (%2)"),
                              QStringLiteral("could not save the result in %1 (%2)"))
                  .arg(text(fixedPath), realPath(files.drives().hostPath(fixedPath))));
}

// "3 min 05 s": a time left, to the second, in its two largest units.
QString durationText(double seconds)
{
    const auto whole = static_cast<long long>(std::ceil(seconds));
    if (whole < 60)
        return QStringLiteral("%1 s").arg(whole);
    const auto twoDigits = [](long long value) {
        return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
    };
    if (whole < 3600)
        return QStringLiteral("%1 min %2 s").arg(whole / 60).arg(twoDigits(whole % 60));
    if (whole < 86400)
        return QStringLiteral("%1 h %2 min").arg(whole / 3600).arg(twoDigits(whole / 60 % 60));
    return QStringLiteral("%1 d %2 h").arg(whole / 86400).arg(twoDigits(whole / 3600 % 24));
}

// The step reached, the share of the count done and the time left, on one line of
// standard error rewritten some ten times a second, where a person watches it; a run is
// stopped by the signals that end the program.
class TerminalProgress final : public LeibnizObserver {
public:
    TerminalProgress(bool shown, const TerminalVoice& voice) : shown_(shown), voice_(voice) {}

    // A count the run reaches, as the command line takes only those.
    void runStarting(double count) override
    {
        steps_ = static_cast<std::int64_t>(std::clamp(count, 1.0, static_cast<double>(kLargestWholeCount)));
    }
    void calculating() override { start_ = std::chrono::steady_clock::now(); }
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
        const QByteArray line =
            (QStringLiteral("\r") + lineFor(k.atMost(steps_)) + QStringLiteral("\033[K")).toUtf8();
        std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stderr);
        drawn_ = true;
    }
    void finished() override
    {
        if (drawn_)
            std::fputs("\r\033[K", stderr);
    }
    bool stopRequested() override { return EndRequests::arrived(); }

private:
    struct Reading {
        std::chrono::steady_clock::time_point time;
        std::int64_t k;
    };

    // "1000000 de 100000000 términos (1,0 %), quedan 2 s": whole numbers in full, the
    // share in tenths of a per cent, never rounded up to what is not done yet.
    QString lineFor(std::int64_t k)
    {
        const double done = static_cast<double>(k) / static_cast<double>(steps_);
        QString share = QString::number(std::floor(done * 1000) / 10, 'f', 1);
        const QString steps = text(numberText(k));
        const QString count = text(numberText(steps_));
        QString line;
        if (voice_.language() == Language::Spanish)
            line = QStringLiteral("%1 de %2 términos (%3 %)").arg(steps, count, share.replace('.', ','));
        else
            line = QStringLiteral("%1 of %2 terms (%3%)").arg(steps, count, share);
        if (const std::optional<double> left = secondsLeft(k))
            line += voice_.inLanguage(QStringLiteral(", quedan %1"), QStringLiteral(", %1 left"))
                        .arg(durationText(*left));
        return line;
    }

    // At the pace of the last second or so: the sum goes by stretches that take their
    // time in proportion to their work, not to their steps, so the pace of the whole run
    // so far says little of what is left, nor does its first second, where the first
    // stretches go by fast. None before there is a second to go by after that.
    std::optional<double> secondsLeft(std::int64_t k)
    {
        const auto now = std::chrono::steady_clock::now();
        if (now - start_ < std::chrono::seconds(1))
            return std::nullopt;
        recent_.push_back({now, k});
        // The front: the latest reading at least a second old.
        while (recent_.size() > 2 && now - recent_[1].time >= std::chrono::seconds(1))
            recent_.pop_front();
        const Reading& since = recent_.front();
        const double seconds = std::chrono::duration<double>(now - since.time).count();
        if (seconds < 1 || k <= since.k)
            return std::nullopt;
        return seconds / static_cast<double>(k - since.k) * static_cast<double>(steps_ - k);
    }

    bool shown_;
    const TerminalVoice& voice_;
    std::int64_t steps_ = 1;
    std::chrono::steady_clock::time_point start_{};
    // The step reached at each line of the last second or so.
    std::deque<Reading> recent_;
    std::chrono::steady_clock::time_point nextLine_{};
    bool drawn_ = false;
};

// The Archimedes run, stopped by the signals that end the program until its files are
// put in place.
class TerminalArchimedesRun final : public ArchimedesObserver {
public:
    bool stopRequested() override { return EndRequests::arrived(); }
};

// Why a picture could not be saved.
QString reasonFor(const WholeFileWrite& write, const TerminalVoice& voice)
{
    if (write.notAFile)
        return voice.inLanguage(QStringLiteral("no es un archivo normal, y queda como estaba"),
                                QStringLiteral("it is no regular file, and is left as it was"));
    return QString::fromLocal8Bit(std::strerror(write.error));
}

}  // namespace

int runLeibnizInTerminal(const QString& count, const Edition& edition, const TerminalVoice& voice)
{
    const std::optional<LeibnizCount> typed = readLeibnizCount(count.toStdString());
    if (!typed)
        return voice.mistake(voice
                                 .inLanguage(QStringLiteral("el número de términos no es válido (%1)"),
                                             QStringLiteral("the number of terms is not valid (%1)"))
                                 .arg(voice.quoted(count)));
    // A count no step equals would end the run with an empty result file: a script would
    // be told of success while its result is gone.
    if (!wholeCount(typed->number))
        return voice.mistake(
            voice
                .inLanguage(QStringLiteral("el número de términos ha de ser un entero de 1 a %1 (%2)"),
                            QStringLiteral("the number of terms must be a whole number from 1 to %1 (%2)"))
                .arg(text(numberText(kLargestWholeCount)), voice.quoted(count)));
    // The earlier edition sums its own count, as its window does.
    const std::optional<LeibnizCount> summed =
        edition.fixedLeibnizCount() ? readLeibnizCount(edition.leibnizCount(count).toStdString()) : typed;
    OutputFiles files(DriveMap::fromEnvironment());
    const EndRequests endRequests;
    TerminalProgress progress(::isatty(STDERR_FILENO) == 1, voice);
    const LeibnizOutcome outcome = runLeibniz(summed, progress, files);
    files.closeAll();
    if (outcome.stopped) {
        voice.say(voice
                      .inLanguage(QStringLiteral("cálculo interrumpido; %1 queda como estaba"),
                                  QStringLiteral("calculation interrupted; %1 is left as it was"))
                      .arg(text(kLeibnizResultPath)));
        return 1;
    }
    for (const std::string& line : outcome.resultLines)
        printResultLine(line);
    if (outcome.fileFailed) {
        sayUnsaved(voice, files, kLeibnizResultPath);
        return 1;
    }
    saySaved(voice, files, kLeibnizResultPath);
    return 0;
}

int runArchimedesInTerminal(const TerminalVoice& voice)
{
    OutputFiles files(DriveMap::fromEnvironment());
    const EndRequests endRequests;
    // The digits do not depend on the answer to the error question: the run goes on,
    // and a file that could not be written is named at the end.
    TerminalArchimedesRun run;
    ArchimedesValues values;
    const ArchimedesOutcome outcome = runArchimedes(values, run, files);
    files.closeAll();
    const QString bothFiles = voice.inLanguage(QStringLiteral("%1 y %2"), QStringLiteral("%1 and %2"))
                                  .arg(text(kArchimedesDigitPath), text(kArchimedesSumPath));
    if (outcome.stopped) {
        voice.say(voice
                      .inLanguage(QStringLiteral("cálculo interrumpido; %1 quedan como estaban"),
                                  QStringLiteral("calculation interrupted; %1 are left as they were"))
                      .arg(bothFiles));
        return 1;
    }
    printResultLine(outcome.sumLine);
    for (const auto& [fixedPath, failed] : {std::pair{kArchimedesDigitPath, outcome.digitFileFailed},
                                            std::pair{kArchimedesSumPath, outcome.sumFileFailed}}) {
        if (failed)
            sayUnsaved(voice, files, fixedPath);
        else
            saySaved(voice, files, fixedPath);
    }
    // Asked to end once the digit file was in place: the run went on to keep the pair whole.
    if (EndRequests::arrived()) {
        voice.say(
            voice
                .inLanguage(
                    QStringLiteral("cálculo interrumpido cuando ya se guardaba; %1 son los de este cálculo"),
                    QStringLiteral("calculation interrupted while saving; %1 are this calculation's"))
                .arg(bothFiles));
        return 1;
    }
    return outcome.digitFileFailed || outcome.sumFileFailed ? 1 : 0;
}

int runConvergenceInTerminal(const QString& count, bool csv, const std::optional<QString>& picturePath,
                             unsigned threads, const TerminalVoice& voice)
{
    const std::optional<double> number = textToNumber(count.toStdString());
    const std::optional<std::int64_t> steps = number ? wholeCount(*number) : std::nullopt;
    if (!steps)
        return voice.mistake(
            voice
                .inLanguage(QStringLiteral("el número de términos ha de ser un entero de 1 a %1 (%2)"),
                            QStringLiteral("the number of terms must be a whole number from 1 to %1 (%2)"))
                .arg(text(numberText(kLargestWholeCount)), voice.quoted(count)));
    // The picture's file by the very bytes it was named with.
    const std::optional<std::string> picture =
        picturePath ? std::optional(argumentBytes(*picturePath)) : std::nullopt;
    const std::optional<PictureFormat> format = picture ? pictureFormatFor(*picture) : std::nullopt;
    if (picture && !format)
        return voice.mistake(
            voice
                .inLanguage(QStringLiteral("la imagen ha de ser un archivo .png o .svg (%1)"),
                            QStringLiteral("the picture must be a .png or .svg file (%1)"))
                .arg(voice.quoted(*picturePath)));
    const EndRequests endRequests;
    const std::optional<Convergence> convergence =
        leibnizConvergence(*steps, threads, [] { return EndRequests::arrived(); });
    // Nothing is printed nor saved of a convergence cut short.
    if (!convergence || EndRequests::arrived()) {
        voice.say(voice.inLanguage(QStringLiteral("cálculo interrumpido"),
                                   QStringLiteral("calculation interrupted")));
        return 1;
    }
    writeStandardOutput(csv ? convergenceCsv(*convergence) : convergenceTable(*convergence));
    if (!picture)
        return 0;
    // The table goes out whole before the picture, which takes a moment to draw.
    std::fflush(stdout);
    // Drawn and saved while the signals that end the program still stop it, until the
    // picture takes the place of what the path held.
    const WholeFileWrite saved =
        saveConvergencePicture(*convergence, *picture, *format, [] { return EndRequests::arrived(); });
    if (saved.stopped) {
        voice.say(voice
                      .inLanguage(QStringLiteral("cálculo interrumpido; %1 queda como estaba"),
                                  QStringLiteral("calculation interrupted; %1 is left as it was"))
                      .arg(voice.quoted(*picturePath)));
        return 1;
    }
    if (!saved.saved) {
        voice.say(voice
                      .inLanguage(QStringLiteral("no se ha podido guardar la imagen en %1: %2"),
                                  QStringLiteral("could not save the picture in %1: %2"))
                      .arg(voice.quoted(*picturePath), reasonFor(saved, voice)));
        return 1;
    }
    if (EndRequests::arrived()) {
        voice.say(
            voice
                .inLanguage(
                    QStringLiteral(
                        "cálculo interrumpido cuando ya se guardaba; %1 es la imagen de este cálculo"),
                    QStringLiteral("calculation interrupted while saving; %1 is this calculation's picture"))
                .arg(voice.quoted(*picturePath)));
        return 1;
    }
    voice.say(voice.inLanguage(QStringLiteral("imagen guardada en %1"), QStringLiteral("picture saved as %1"))
                  .arg(realPath(*picture)));
    return 0;
}

}  // namespace tandrel
