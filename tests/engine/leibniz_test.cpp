#include <functional>
#include <gtest/gtest.h>
#include <limits>

#include "leibniz.h"
#include "leibniz_series.h"
#include "number_text.h"
#include "output_files.h"
#include "temp_dir.h"

namespace tandrel {
namespace {

using testing::fileBytes;
using testing::TempDir;

struct Checkpoint {
    std::int64_t k;
    double count;
    std::string countText;
    double approximation;
};

class RecordingObserver final : public LeibnizObserver {
public:
    std::vector<std::string> events;
    std::vector<Checkpoint> checkpoints;
    double countAtStart = -1;
    std::function<void()> onCheckpoint = [] {};

    void runStarting(double count) override
    {
        events.emplace_back("runStarting");
        countAtStart = count;
    }
    void calculating() override { events.emplace_back("calculating"); }
    void checkpoint(std::int64_t k, double count, const std::string& countText, double approximation) override
    {
        if (events.back() != "checkpoint")
            events.emplace_back("checkpoint");
        checkpoints.push_back({k, count, countText, approximation});
        onCheckpoint();
    }
    void finished() override { events.emplace_back("finished"); }
};

class LeibnizRunTest : public ::testing::Test {
protected:
    TempDir drives;
    OutputFiles files{DriveMap(drives.path())};
    RecordingObserver observer;

    LeibnizOutcome run(const std::string& countText) { return runLeibniz(countText, observer, files); }
    std::string resultFile() const { return fileBytes(drives.path() / "C" / "tandrel1.txt"); }
};

std::string resultLines(const char* sum, const char* pi)
{
    return std::string("Final del calculo. Resultado final: ") + sum + "\r\nPi =  " + pi + " \r\n";
}

struct CountCase {
    const char* name;
    const char* countText;
    std::string file;
    std::size_t checkpoints;
    const char* lastApproximation;  // number text of the last checkpoint, if any
};

class LeibnizCounts : public LeibnizRunTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(LeibnizCounts, GiveTheExactTextsAndFileBytes)
{
    const CountCase& c = GetParam();
    const LeibnizOutcome outcome = run(c.countText);
    EXPECT_TRUE(outcome.countValid);
    EXPECT_FALSE(outcome.fileFailed);
    EXPECT_EQ(resultFile(), c.file);
    std::string lines;
    for (const std::string& line : outcome.resultLines)
        lines += line + "\r\n";
    EXPECT_EQ(lines, c.file) << "the outcome holds what the file holds";
    ASSERT_EQ(observer.checkpoints.size(), c.checkpoints);
    for (std::size_t i = 0; i < observer.checkpoints.size(); ++i) {
        EXPECT_EQ(observer.checkpoints[i].k, static_cast<std::int64_t>(1000 * (i + 1)));
        EXPECT_EQ(observer.checkpoints[i].countText, c.countText);
    }
    if (c.checkpoints > 0) {
        EXPECT_EQ(numberText(observer.checkpoints.back().approximation), c.lastApproximation);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LeibnizCounts,
    ::testing::Values(
        CountCase{"one_term", "1", resultLines("1", "4"), 0, ""},
        CountCase{"two_terms", "2", resultLines("0,666666666666667", "2,66666666666667"), 0, ""},
        CountCase{"ten_terms", "10", resultLines("0,760459904732351", "3,0418396189294"), 0, ""},
        CountCase{"just_below_a_checkpoint", "999", resultLines("0,785648413585011", "3,14259365434004"), 0,
                  ""},
        CountCase{"one_checkpoint", "1000", resultLines("0,785148163459949", "3,14059265383979"), 1,
                  "3,14059265383979"},
        CountCase{"hundred_thousand", "100000", resultLines("0,78539566339743", "3,14158265358972"), 100,
                  "3,14158265358972"},
        CountCase{"blanks_kept_in_the_text", " 100000 ", resultLines("0,78539566339743", "3,14158265358972"),
                  100, "3,14158265358972"},
        CountCase{"fraction_never_reached", "2500,5", "", 2, "3,14109265362104"},
        CountCase{"zero", "0", "", 0, ""}, CountCase{"negative", "-6", "", 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LeibnizRunTest, NotifiesInOrderEvenWithoutSteps)
{
    run("0");
    EXPECT_EQ(observer.events, (std::vector<std::string>{"runStarting", "calculating", "finished"}));
    run("3000");
    EXPECT_EQ(observer.events.size(), 7u);
    EXPECT_EQ(observer.events[5], "checkpoint");
    EXPECT_EQ(observer.countAtStart, 3000.0);
}

TEST_F(LeibnizRunTest, ACountThatIsNotANumberMakesNoStepAndLeavesTheFileAlone)
{
    std::filesystem::create_directories(drives.path() / "C");
    testing::writeFile(drives.path() / "C" / "tandrel1.txt", "earlier result\r\n");
    const LeibnizOutcome outcome = run("abc");
    EXPECT_FALSE(outcome.countValid);
    EXPECT_FALSE(outcome.fileFailed);
    EXPECT_EQ(observer.events, (std::vector<std::string>{"runStarting", "calculating", "finished"}));
    EXPECT_EQ(resultFile(), "earlier result\r\n");
}

TEST_F(LeibnizRunTest, EmptiesAnEarlierResultEvenWhenNothingIsWritten)
{
    std::filesystem::create_directories(drives.path() / "C");
    testing::writeFile(drives.path() / "C" / "tandrel1.txt", "earlier result\r\n");
    run("2500,5");
    EXPECT_EQ(resultFile(), "");
}

TEST_F(LeibnizRunTest, TheEarlierResultStaysWholeUntilTheLastStep)
{
    std::filesystem::create_directories(drives.path() / "C");
    testing::writeFile(drives.path() / "C" / "tandrel1.txt", "earlier result\r\n");
    std::vector<std::string> duringTheRun;
    observer.onCheckpoint = [&] { duringTheRun.push_back(resultFile()); };
    run("2000");
    EXPECT_EQ(duringTheRun, (std::vector<std::string>{"earlier result\r\n", "earlier result\r\n"}));
    const double approximation = observer.checkpoints.back().approximation;
    EXPECT_EQ(resultFile(), "Final del calculo. Resultado final: " + numberText(approximation / 4)
                                + "\r\nPi = " + printedForm(approximation) + "\r\n");
}

TEST_F(LeibnizRunTest, AResultFileThatCannotBeCreatedIsReportedAfterAFullRun)
{
    testing::writeFile(drives.path() / "C", "a file where the drive folder should be");
    const LeibnizOutcome outcome = run("2000");
    EXPECT_TRUE(outcome.fileFailed);
    EXPECT_EQ(observer.checkpoints.size(), 2u);
    EXPECT_EQ(observer.events.back(), "finished");
}

TEST_F(LeibnizRunTest, LeavesTheResultFileOpen)
{
    run("10");
    EXPECT_EQ(files.openCount(), 1u);
}

struct Range {
    std::int64_t first;
    std::int64_t last;
};

struct SeriesForm {
    const char* name;
    double (*add)(double sum, std::int64_t first, std::int64_t last);
};

// addLeibnizTerms finds most reciprocals without dividing on a processor with fused
// multiply-add; the dividing form is what it falls back to elsewhere.
const SeriesForm kFastest{"fastest", addLeibnizTerms};
const SeriesForm kDividing{"dividing", addLeibnizTermsDividing};

class LeibnizSeriesFastForm : public ::testing::TestWithParam<std::tuple<SeriesForm, Range>> {};

TEST_P(LeibnizSeriesFastForm, MatchesOneDivisionAtATimeBitForBit)
{
    const auto& [form, range] = GetParam();
    // From 0 the sum stays as small as the terms, so a term one unit off shows in it
    // (unless a later one happens to cancel it: short ranges pin the known cases). The
    // largest double must come through unscaled.
    for (const double start : {0.0, 0.7853981633974483, std::numeric_limits<double>::max()})
        EXPECT_EQ(form.add(start, range.first, range.last),
                  addLeibnizTermsPlain(start, range.first, range.last))
            << "from " << start;
}

constexpr std::int64_t kTwoTo52 = std::int64_t{1} << 52;

// The engine's calls are blocks of a thousand steps, and a form may size its work by
// the block; from 0 each block's sum shows every term of it.
class LeibnizSeriesBlocks : public ::testing::TestWithParam<SeriesForm> {};

TEST_P(LeibnizSeriesBlocks, MatchOneDivisionAtATimeBitForBit)
{
    const SeriesForm form = GetParam();
    int mismatches = 0;
    for (const std::int64_t from :
         {std::int64_t{2}, std::int64_t{1} << 23, std::int64_t{1} << 40, (std::int64_t{1} << 47) - 1'000'000})
        for (std::int64_t first = from; first < from + 2'000'000; first += 1000)
            if (form.add(0.0, first, first + 999) != addLeibnizTermsPlain(0.0, first, first + 999)
                && ++mismatches == 1)
                ADD_FAILURE() << "first mismatch in steps " << first << " to " << first + 999;
    EXPECT_EQ(mismatches, 0);
}

INSTANTIATE_TEST_SUITE_P(Forms, LeibnizSeriesBlocks, ::testing::Values(kFastest, kDividing),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Ranges, LeibnizSeriesFastForm,
    ::testing::Combine(
        ::testing::Values(kFastest, kDividing),
        ::testing::Values(Range{2, 1}, Range{2, 2}, Range{2, 5}, Range{3, 3}, Range{3, 6}, Range{3, 9},
                          Range{2, 24}, Range{2, 25}, Range{2, 1000}, Range{1001, 2000}, Range{1001, 1003},
                          Range{7, 100006}, Range{2, 1'000'000}, Range{10'000'001, 11'000'000},
                          // Below where each is used, a guess to second order would be one
                          // unit off at step 18 130, one to first order at step 3 932 153.
                          Range{18'120, 18'219}, Range{3'932'144, 3'932'243},
                          // Across each change of form: denominators 2^16, 2^24 and 2^48.
                          Range{(1 << 15) - 1001, (1 << 15) + 1000},
                          Range{(1 << 23) - 1001, (1 << 23) + 1000},
                          Range{(std::int64_t{1} << 47) - 1001, (std::int64_t{1} << 47) + 1000},
                          Range{std::int64_t{1} << 40, (std::int64_t{1} << 40) + 100'000},
                          // The largest denominators that are still exact in a double.
                          Range{kTwoTo52 - 100'000, kTwoTo52},
                          // Past 2^53 they no longer are.
                          Range{kTwoTo52 - 9, kTwoTo52 + 7})),
    [](const auto& info) {
        const Range range = std::get<1>(info.param);
        return std::string(std::get<0>(info.param).name) + "_steps_" + std::to_string(range.first) + "_to_"
               + std::to_string(range.last);
    });

}  // namespace
}  // namespace tandrel
