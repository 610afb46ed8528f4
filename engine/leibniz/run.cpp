// SPDX-License-Identifier: MIT
#include "run.h"

#include <cmath>

#include "engine/leibniz/series.h"
#include "runtime/number_text.h"
#include "runtime/output_files.h"
#include "runtime/text_to_number.h"

namespace tandrel {
namespace {

// Far beyond any count that could finish, and still safe for 2k - 1 in 64 bits.
constexpr std::int64_t kStepLimit = std::int64_t{1} << 61;

// The series' progress as the observer takes it: the approximation 4 x sum.
class ObservedProgress final : public LeibnizProgress {
public:
    explicit ObservedProgress(LeibnizObserver& observer) : observer_(observer) {}
    bool checkpointWanted() override { return observer_.checkpointWanted(); }
    void checkpointReached(std::int64_t k, double sum, bool last) override
    {
        observer_.checkpointReached(k, 4.0 * sum, last);
    }
    bool stopRequested() override { return observer_.stopRequested(); }

private:
    LeibnizObserver& observer_;
};

}  // namespace

std::int64_t leibnizStepCount(double count)
{
    if (!(count >= 1.0))
        return 0;
    if (count >= static_cast<double>(kStepLimit))
        return kStepLimit;
    return static_cast<std::int64_t>(std::floor(count));
}

LeibnizOutcome runLeibniz(const std::string& countText, LeibnizObserver& observer, OutputFiles& files)
{
    const std::optional<double> converted = textToNumber(countText);
    const double count = converted.value_or(0.0);
    LeibnizOutcome outcome;
    outcome.countValid = converted.has_value();

    observer.runStarting(count);
    // A count that is not a number leaves an earlier result where it is.
    std::optional<OutputFiles::Number> file;
    if (outcome.countValid)
        file = files.open(kLeibnizResultPath);
    outcome.fileFailed = outcome.countValid && !file;
    observer.calculating();

    const std::int64_t last = leibnizStepCount(count);
    if (last >= 1) {
        ObservedProgress progress(observer);
        const std::optional<double> sum = sumLeibnizSeries(last, progress, leibnizThreadCount());
        outcome.stopped = !sum;
        if (sum && static_cast<double>(last) == count) {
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
    // and a stopped run leaves it there.
    if (file && !outcome.fileFailed && !outcome.stopped)
        outcome.fileFailed = !files.commit(*file);
    observer.finished();
    return outcome;
}

}  // namespace tandrel
