// SPDX-License-Identifier: MIT
#include <functional>
#include <gtest/gtest.h>

#include "engine/leibniz.h"
#include "platform/runtime/number_text.h"
#include "platform/runtime/output_files.h"
#include "tests/support/temp_dir.h"

namespace tandrel {
namespace {

using testing::fileBytes;
using testing::TempDir;

struct Checkpoint {
    std::int64_t k;
    double count;
    double approximation;
};

class RecordingObserver final : public LeibnizObserver {
public:
    std::vector<std::string> events;
    std::vector<Checkpoint> checkpoints;
    double countAtStart = -1;
    std::function<void()> onCheckpoint = [] {};
    // The stop is asked for from this many-th question on.
    int stopAtQuestion = 0;
    // The step of the last checkpoint at each question (0 before the first).
    std::vector<std::int64_t> stepAtQuestion;

    void runStarting(double count) override
    {
        events.emplace_back("runStarting");
        countAtStart = count;
    }
    void calculating() override { events.emplace_back("calculating"); }
    void checkpointReached(std::int64_t k, double count, double approximation) override
    {
        if (events.back() != "checkpoint")
            events.emplace_back("checkpoint");
        checkpoints.push_back({k, count, approximation});
        onCheckpoint();
    }
    void finished() override { events.emplace_back("finished"); }
    bool stopRequested() override
    {
        stepAtQuestion.push_back(checkpoints.empty() ? 0 : checkpoints.back().k);
        return stopAtQuestion > 0 && static_cast<int>(stepAtQuestion.size()) >= stopAtQuestion;
    }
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
    EXPECT_FALSE(outcome.stopped);
    EXPECT_EQ(resultFile(), c.file);
    std::string lines;
    for (const std::string& line : outcome.resultLines)
        lines += line + "\r\n";
    EXPECT_EQ(lines, c.file) << "the outcome holds what the file holds";
    ASSERT_EQ(observer.checkpoints.size(), c.checkpoints);
    for (std::size_t i = 0; i < observer.checkpoints.size(); ++i) {
        EXPECT_EQ(observer.checkpoints[i].k, static_cast<std::int64_t>(1000 * (i + 1)));
        EXPECT_EQ(observer.checkpoints[i].count, observer.countAtStart);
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

// A count that could run for years, stopped at a question of the run.
class LeibnizStops : public LeibnizRunTest, public ::testing::WithParamInterface<int> {};

TEST_P(LeibnizStops, EndTheRunWithoutFurtherCheckpointOrResult)
{
    std::filesystem::create_directories(drives.path() / "C");
    testing::writeFile(drives.path() / "C" / "tandrel1.txt", "earlier result\r\n");
    observer.stopAtQuestion = GetParam();
    const LeibnizOutcome outcome = run("1E15");
    EXPECT_TRUE(outcome.stopped);
    EXPECT_FALSE(outcome.fileFailed);
    EXPECT_TRUE(outcome.resultLines.empty());
    files.closeAll();
    EXPECT_EQ(resultFile(), "earlier result\r\n") << "the run was not completed";
    EXPECT_EQ(observer.events.back(), "finished");
    ASSERT_EQ(observer.stepAtQuestion.size(), static_cast<std::size_t>(GetParam()));
    // Nothing after the question that stopped the run...
    EXPECT_EQ(observer.checkpoints.size(), static_cast<std::size_t>(observer.stepAtQuestion.back() / 1000));
    // ... and questions often enough to stop any run in a few milliseconds.
    for (std::size_t i = 1; i < observer.stepAtQuestion.size(); ++i)
        EXPECT_LE(observer.stepAtQuestion[i] - observer.stepAtQuestion[i - 1], 1'000'000) << "question " << i;
}

INSTANTIATE_TEST_SUITE_P(Questions, LeibnizStops, ::testing::Values(1, 2, 5),
                         [](const auto& info) { return "at_question_" + std::to_string(info.param); });

// Long runs, on however many processors the machine has.
struct LongRun {
    const char* count;
    std::string file;
};

class LeibnizLongRuns : public ::testing::TestWithParam<LongRun> {};

TEST_P(LeibnizLongRuns, WriteTheirResultLines)
{
    TempDir drives;
    OutputFiles files{DriveMap(drives.path())};
    LeibnizObserver quiet;
    const LeibnizOutcome outcome = runLeibniz(GetParam().count, quiet, files);
    EXPECT_FALSE(outcome.fileFailed);
    EXPECT_EQ(fileBytes(drives.path() / "C" / "tandrel1.txt"), GetParam().file);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, LeibnizLongRuns,
    ::testing::Values(LongRun{"1000000000", resultLines("0,785398163147013", "3,14159265258805")},
                      LongRun{"3000000000", resultLines("0,785398163313731", "3,14159265325493")}),
    [](const auto& info) { return "terms_" + std::string(info.param.count); });

}  // namespace
}  // namespace tandrel
