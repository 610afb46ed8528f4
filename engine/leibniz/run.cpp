// SPDX-License-Identifier: MIT
#include "run.h"

#include <cmath>

#include "engine/leibniz/series.h"
#include "runtime/number_text.h"
#include "runtime/output_files.h"
#include "runtime/text_to_number.h"

namespace tandrel {
namespace {

// The series' progress as the observer takes it: the approximation 4 x sum.
class ObservedProgress final : public LeibnizProgress {
public:
    explicit ObservedProgress(LeibnizObserver& observer) : observer_(observer) {}
    bool checkpointWanted() override { return observer_.checkpointWanted(); }
    void checkpointReached(const StepNumber& k, double sum, bool last) override
    {
        observer_.checkpointReached(k, 4.0 * sum, last);
    }
    bool stopRequested() override { return observer_.stopRequested(); }

private:
    LeibnizObserver& observer_;
};

}  // namespace

std::optional<LeibnizCount> readLeibnizCount(std::string_view text)
{
    const std::optional<double> number = textToNumber(text);
    if (!number)
        return std::nullopt;
    return LeibnizCount{.number = *number, .steps = StepNumber::lastOf(*number)};
}

std::optional<std::int64_t> wholeCount(double number)
{
    if (!(number >= 1 && number <= static_cast<double>(kLargestWholeCount)) || number != std::floor(number))
        return std::nullopt;
    return static_cast<std::int64_t>(number);
}

LeibnizOutcome runLeibniz(const std::optional<LeibnizCount>& count, LeibnizObserver& observer,
                          OutputFiles& files)
{
    LeibnizOutcome outcome;
    outcome.countValid = count.has_value();

    observer.runStarting(count ? count->number : 0.0);
    // A count that is not a number leaves an earlier result where it is.
    std::optional<OutputFiles::Number> file;
    if (outcome.countValid)
        file = files.open(kLeibnizResultPath);
    outcome.fileFailed = outcome.countValid && !file;
    observer.calculating();

    if (count && count->steps >= StepNumber(1)) {
        ObservedProgress progress(observer);
        const std::optional<double> sum = sumLeibnizSeries(count->steps, progress);
        outcome.stopped = !sum;
        if (sum && count->reachesTheCount()) {
            outcome.resultLines = {"Final del calculo. Resultado final: " + numberText(*sum),
                                   "Pi = " + printedForm(4.0 * *sum)};
            // Each line is attempted even when the one before it could not be written.
            bool written = file.has_value();
            for (const std::string& line : outcome.resultLines)
                written = file && files.writeLine(*file, line) && written;
            outcome.fileFailed = !written;
        }
    }
    // Put in place only now, and only whole: until then the fixed path keeps what it held,
    // and a stopped run leaves it there, one stopped as its lines were written too.
    if (file && !outcome.stopped && observer.stopRequested()) {
        outcome.stopped = true;
        outcome.resultLines.clear();
    }
    if (file && !outcome.fileFailed && !outcome.stopped)
        outcome.fileFailed = !files.commit(*file);
    observer.finished();
    return outcome;
}

}  // namespace tandrel
