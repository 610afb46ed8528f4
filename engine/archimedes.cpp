#include "archimedes.h"

#include <optional>

#include "clock.h"
#include "error_indicator.h"
#include "output_files.h"
#include "thousand_step.h"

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

ArchimedesOutcome runArchimedes(ArchimedesValues& values, ArchimedesObserver& observer, OutputFiles& files,
                                Clock& clock)
{
    ErrorIndicator error;
    error.enterStretch();

    // The decimals of 22/7.
    values.pasos = kSteps;
    values.estimar = true;
    error.note(observer.setProgressMaximum(values.pasos));
    values.decimales7.reserve(values.decimales7.size() + kSevenths.size() * values.pasos);
    for (int k = 1; k <= values.pasos; ++k) {
        values.decimales7 += kSevenths;
        if (passesThousandStep(k))
            error.note(observer.setProgressValue(k));
    }

    // The decimals of 223/71 by long division by 71, and the digit file.
    files.closeAll();
    error.note(observer.setProgressMaximum(values.pasos));
    const std::optional<OutputFiles::Number> digitFile = files.open(kArchimedesDigitPath);
    error.note(digitFile.has_value());
    const bool firstLineWritten = error.note(writeLine(files, digitFile, "Pi = 3,"));
    values.decimales71.reserve(values.decimales71.size() + values.pasos + 1);
    // 223 = 3 x 71 + 10: the first dividend is that remainder times ten.
    int dividend = 100;
    int quotient = dividend / 71;
    int product = 71 * quotient;
    int remainder = dividend - product;
    values.decimales71 += lastDigitOf(product);
    values.inicio = clock.seconds();
    observer.showStartTime();
    for (int k = 1; k <= values.pasos; ++k) {
        dividend = 10 * remainder;
        if (error.isSet() && !observer.askToContinue())
            return {.stopped = true};
        quotient = dividend / 71;
        product = 71 * quotient;
        remainder = dividend - product;
        // 71 x q ends in the digit q for every q from 0 to 9.
        values.decimales71 += lastDigitOf(product);
        if (passesThousandStep(k)) {
            error.note(observer.setProgressValue(k));
            observer.thousandStep(k);
        }
    }
    // Failures from here on are never asked about: the indicator is not looked at again.
    const bool digitsSaved =
        commitWhole(files, digitFile, writeLine(files, digitFile, values.decimales71) && firstLineWritten);

    // Their sum, and the sum file.
    values.decimales7.resize(values.decimales71.size());
    const std::string suma = addDigitStrings(values.decimales7, values.decimales71, observer);
    const std::optional<OutputFiles::Number> sumFile = files.open(kArchimedesSumPath);
    // 3 + 3: the integer part of the sum is always 6.
    const bool sumSaved = commitWhole(files, sumFile, writeLine(files, sumFile, "6," + suma));
    return {.digitFileFailed = !digitsSaved, .sumFileFailed = !sumSaved};
}

}  // namespace tandrel
