// SPDX-License-Identifier: MIT
#include "archimedes.h"

#include <optional>

#include "engine/thousand_step.h"
#include "runtime/error_indicator.h"
#include "runtime/output_files.h"

namespace tandrel {
namespace {

constexpr int kSteps = 10000;
// 22/7 = 3.142857142857...: this block recurs for ever.
constexpr std::string_view kSevenths = "142857";

// A line for a file that could not be opened is lost like any other failed write.
bool writeLine(OutputFiles& files, std::optional<OutputFiles::Number> file, std::string_view line)
{
    return file && files.writeLine(*file, line);
}

// After a file's last line: it takes the place of the earlier one only when whole.
bool commitWhole(OutputFiles& files, std::optional<OutputFiles::Number> file, bool everyLineWritten)
{
    return file && everyLineWritten && files.commit(*file);
}

char lastDigitOf(int product)
{
    return static_cast<char>('0' + product % 10);
}

}  // namespace

ArchimedesOutcome runArchimedes(ArchimedesValues& values, ArchimedesObserver& observer, OutputFiles& files)
{
    ErrorIndicator error;
    error.enterStretch();

    // The decimals of 22/7.
    values.steps = kSteps;
    error.note(observer.setProgressMaximum(values.steps));
    values.upperBoundDigits.reserve(values.upperBoundDigits.size() + kSevenths.size() * values.steps);
    for (int k = 1; k <= values.steps; ++k) {
        if (observer.stopRequested())
            return {.stopped = true};
        values.upperBoundDigits += kSevenths;
        if (passesThousandStep(k))
            error.note(observer.setProgressValue(k));
    }

    // The decimals of 223/71 by long division by 71, and the digit file.
    files.closeAll();
    error.note(observer.setProgressMaximum(values.steps));
    const std::optional<OutputFiles::Number> digitFile = files.open(kArchimedesDigitPath);
    error.note(digitFile.has_value());
    const bool firstLineWritten = error.note(writeLine(files, digitFile, "Pi = 3,"));
    values.lowerBoundDigits.reserve(values.lowerBoundDigits.size() + values.steps + 1);
    // 223 = 3 x 71 + 10: the first dividend is that remainder times ten.
    int dividend = 100;
    int quotient = dividend / 71;
    int product = 71 * quotient;
    int remainder = dividend - product;
    values.lowerBoundDigits += lastDigitOf(product);
    observer.divisionStarting();
    for (int k = 1; k <= values.steps; ++k) {
        dividend = 10 * remainder;
        if ((error.isSet() && !observer.askToContinue()) || observer.stopRequested())
            return {.stopped = true};
        quotient = dividend / 71;
        product = 71 * quotient;
        remainder = dividend - product;
        // 71 x q ends in the digit q for every q from 0 to 9.
        values.lowerBoundDigits += lastDigitOf(product);
        if (passesThousandStep(k)) {
            error.note(observer.setProgressValue(k));
            observer.divisionStepReached(k);
        }
    }
    // The last chance to stop with the earlier pair of files in place.
    const bool lastLineWritten = writeLine(files, digitFile, values.lowerBoundDigits);
    if (observer.stopRequested())
        return {.stopped = true};
    // Failures from here on are never asked about: the indicator is not looked at again.
    const bool digitsSaved = commitWhole(files, digitFile, lastLineWritten && firstLineWritten);

    // Their sum, and the sum file.
    values.upperBoundDigits.resize(values.lowerBoundDigits.size());
    // 3 + 3: the integer part of the sum is always 6.
    std::string sumLine = "6," + addDigitStrings(values.upperBoundDigits, values.lowerBoundDigits, observer);
    const std::optional<OutputFiles::Number> sumFile = files.open(kArchimedesSumPath);
    const bool sumSaved = commitWhole(files, sumFile, writeLine(files, sumFile, sumLine));
    return {.digitFileFailed = !digitsSaved, .sumFileFailed = !sumSaved, .sumLine = std::move(sumLine)};
}

}  // namespace tandrel
