// SPDX-License-Identifier: MIT
// The figures that the documents and the help topics quote from the program, read from
// the documents themselves: what the main window shows for the counts they name.
#include <QLineEdit>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/single_byte_text.h"
#include "tests/support/print_qstring.h"
#include "tests/support/program_fixture.h"
#include "windows/main/main_window.h"
#include "windows/main/ui_main_window.h"

namespace tandrel::testing {
namespace {

const std::filesystem::path kSource(TANDREL_SOURCE_DIR);

// The texts between `open` and `close` in `text`, in order.
std::vector<std::string> quotedIn(const std::string& text, const std::string& open, const std::string& close)
{
    std::vector<std::string> quoted;
    for (std::size_t start = text.find(open); start != std::string::npos;) {
        const std::size_t end = text.find(close, start + open.size());
        if (end == std::string::npos)
            break;
        quoted.push_back(text.substr(start + open.size(), end - start - open.size()));
        start = text.find(open, end + close.size());
    }
    return quoted;
}

bool endsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The main window with the Leibniz method chosen, on a machine that makes a division of
// the sum in a nanosecond: some fifty times slower than the reference machine.
class QuotedFiguresTest : public ProgramTest {
protected:
    QuotedFiguresTest()
    {
        fake.calculationTimes.leibnizPerDivision = 1e-9;
        ui.methodList->setCurrentIndex(0);
    }
    // What the estimates panel shows for `count`: its size and its time.
    std::pair<std::string, std::string> shownFor(const std::string& count)
    {
        ui.countBox->setText(QString::fromStdString(count));
        return {ui.estimatedSize->text().toStdString(), ui.estimatedTime->text().toStdString()};
    }

    MainWindow& window = program.showMainWindow();
    Ui::MainWindow& ui = window.ui();
};

// Each row of docs/RELIABILITY.md's table of counts that names counts in quotes: the
// sizes and times it quotes for them, in the order of the counts.
TEST_F(QuotedFiguresTest, TheReliabilityCountsAreWhatTheMainWindowShows)
{
    const std::string document = fileBytes(kSource / "docs" / "RELIABILITY.md");
    const std::size_t section = document.find("\n## Counts\n");
    ASSERT_NE(section, std::string::npos);
    const std::string counts = document.substr(section, document.find("\n## ", section + 1) - section);
    int figures = 0;
    for (std::size_t line = counts.find("\n| \""); line != std::string::npos;
         line = counts.find("\n| \"", line + 1)) {
        const std::string row = counts.substr(line + 1, counts.find('\n', line + 1) - line - 1);
        const std::size_t between = row.find(" | ");
        ASSERT_NE(between, std::string::npos) << row;
        const std::vector<std::string> named = quotedIn(row.substr(0, between), "\"", "\"");
        std::vector<std::string> sizes;
        std::vector<std::string> times;
        for (const std::string& quoted : quotedIn(row.substr(between + 3), "\"", "\"")) {
            if (endsWith(quoted, " Kb"))
                sizes.push_back(quoted);
            if (endsWith(quoted, " minutos"))
                times.push_back(quoted);
        }
        for (std::size_t i = 0; i < named.size(); ++i) {
            SCOPED_TRACE(named[i]);
            const auto [size, time] = shownFor(named[i]);
            if (i < sizes.size()) {
                EXPECT_EQ(size, sizes[i]);
                ++figures;
            }
            if (!times.empty()) {
                EXPECT_EQ(time, times[std::min(i, times.size() - 1)]);
                ++figures;
            }
        }
    }
    EXPECT_GE(figures, 10) << "the table quotes sizes and times";
}

// The "Tasas de calculo" topic quotes the main window's estimate, the same for every
// count.
TEST_F(QuotedFiguresTest, TheRatesTopicsEstimateIsWhatTheMainWindowShowsForAnyCount)
{
    const std::string topic = windows1252ToUtf8(fileBytes(kSource / "data" / "t_tasas.txt"));
    const std::size_t paragraph = topic.find("«Tiempo de cálculo estimado»");
    ASSERT_NE(paragraph, std::string::npos);
    const std::vector<std::string> quoted = quotedIn(topic.substr(paragraph), "«", "»");
    ASSERT_GE(quoted.size(), 2u);
    const std::string estimate = quoted[1];
    EXPECT_TRUE(endsWith(estimate, " minutos")) << estimate;
    for (const char* count : {"6", "1000000000000", "4503599627370496", "1E17", "1E20", "1E300"})
        EXPECT_EQ(shownFor(count).second, estimate) << count;
}

}  // namespace
}  // namespace tandrel::testing
