// SPDX-License-Identifier: MIT
#include <functional>
#include <gtest/gtest.h>

#include "engine/leibniz/run.h"
#include "engine/leibniz/series.h"
#include "runtime/number_text.h"
#include "runtime/output_files.h"
#include "tests/engine/recorded_checkpoints.h"
#include "tests/support/in_order_sums.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_threads.h"

namespace tandrel {
namespace {

using testing::Checkpoint;
using testing::fileBytes;
using testing::kTestThreads;
using testing::TempDir;

// Records the run's notices in order besides its checkpoints.
class RecordingObserver final : public testing::RecordedCheckpoints<LeibnizObserver> {
public:
    // Holds the notices of all runs made with this observer, one after another. A streak of
    // checkpoints takes a single entry, so a run's entries do not grow with its count.
    std::vector<std::string> events;
    // Stays -1 until a run starts, a value distinct from the counts the tests read here, and is
    // overwritten by each later run.
    double countAtStart = -1;

    void runStarting(double count) override
    {
        events.emplace_back("runStarting");
        countAtStart = count;
    }
    void calculating() override { events.emplace_back("calculating"); }
    void checkpointReached(const StepNumber& k, double approximation, bool last) override
    {
        // back() needs an earlier entry, so a run must give its starting notices before its first
        // checkpoint. With checkpoints at 1000, 2000 and 3000 only the first adds an entry.
        if (events.back() != "checkpoint")
            events.emplace_back("checkpoint");
        // The base gets every call, also those that add no entry above, so its list of checkpoints
        // stays complete.
        RecordedCheckpoints::checkpointReached(k, approximation, last);
    }
    void finished() override { events.emplace_back("finished"); }
};

class LeibnizRunTest : public ::testing::Test {
protected:
    // Declared before files, which is built from its path. Members are destroyed in reverse order,
    // so files goes while this object still exists.
    TempDir drives;
    OutputFiles files{DriveMap(drives.path())};
    RecordingObserver observer;

    // Starts from the text of the count, so reading it is tested too. Repeated calls share the
    // observer and files: entries pile up, and each result goes to the same name.
    LeibnizOutcome run(const std::string& countText)
    {
        return runLeibniz(readLeibnizCount(countText), observer, files);
    }
    std::string resultFile() const { return fileBytes(drives.path() / "C" / "tandrel1.txt"); }
};

std::string resultLines(const std::string& sum, const std::string& pi)
{
    // The blanks around pi and the CRLF ends belong to the expected bytes. For one term this gives
    // "Pi =  4 " before the line end.
    return "Final del calculo. Resultado final: " + sum + "\r\nPi =  " + pi + " \r\n";
}

struct CountCase {
    const char* name;
    const char* countText;
    // The whole expected file, byte for byte; empty for a count that yields no result.
    std::string file;
    // Kept as digits because the largest counts, such as 1E300, do not fit a 64-bit integer.
    std::string lastCheckpoint;  // its digits; empty for none
    // Read only when lastCheckpoint is not empty.
    const char* lastApproximation;  // its number text
};

class LeibnizCounts : public LeibnizRunTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(LeibnizCounts, GiveTheExactTextsAndFileBytes)
{
    const CountCase& c = GetParam();
    const LeibnizOutcome outcome = run(c.countText);
    // Zero, negative and fractional counts pass here too: valid means that the text reads as a
    // number, not that there is a result.
    EXPECT_TRUE(outcome.countValid);
    EXPECT_FALSE(outcome.fileFailed);
    EXPECT_FALSE(outcome.stopped);
    EXPECT_EQ(resultFile(), c.file);
    std::string lines;
    // The outcome's lines carry no line ends, so they are added before the comparison. A run
    // without result lines leaves this text empty, like its file.
    for (const std::string& line : outcome.resultLines)
        lines += line + "\r\n";
    EXPECT_EQ(lines, c.file) << "the outcome holds what the file holds";
    // An assertion that ends the test, because back() below must not be called on an empty list.
    ASSERT_EQ(observer.checkpoints.empty(), c.lastCheckpoint.empty());
    if (!c.lastCheckpoint.empty()) {
        const Checkpoint& last = observer.checkpoints.back();
        EXPECT_EQ(last.digits, c.lastCheckpoint);
        // The flag marks the final checkpoint of the run, not its final step: a count of 100500
        // has it at 100000, and 2500,5 has it at 2000.
        EXPECT_TRUE(last.last);
        EXPECT_EQ(numberText(last.value), c.lastApproximation);
    }
}

// Past 2^52 the sum is within a unit of its value there, which both print alike.
const std::string kPastTwoTo52 = resultLines("0,785398163397118", "3,14159265358847");
// Four times the sum above. The checkpoint at 4503599627370000 comes 496 steps before 2^52, yet
// its approximation already prints like the final one.
constexpr const char* kPastTwoTo52Approximation = "3,14159265358847";

// Numbers use a decimal comma and at most 15 significant digits, trailing zeros dropped. Two terms
// give 1 - 1/3 = 0,666666666666667, and four times that is 2,66666666666667. The count 2500,5
// passes its checkpoint at 2000, but no whole step equals it, so it has no result.
INSTANTIATE_TEST_SUITE_P(
    Cases, LeibnizCounts,
    ::testing::Values(
        CountCase{"one_term", "1", resultLines("1", "4"), "", ""},
        CountCase{"two_terms", "2", resultLines("0,666666666666667", "2,66666666666667"), "", ""},
        CountCase{"ten_terms", "10", resultLines("0,760459904732351", "3,0418396189294"), "", ""},
        CountCase{"just_below_a_checkpoint", "999", resultLines("0,785648413585011", "3,14259365434004"), "",
                  ""},
        CountCase{"one_checkpoint", "1000", resultLines("0,785148163459949", "3,14059265383979"), "1000",
                  "3,14059265383979"},
        CountCase{"hundred_thousand", "100000", resultLines("0,78539566339743", "3,14158265358972"), "100000",
                  "3,14158265358972"},
        CountCase{"blanks_kept_in_the_text", " 100000 ", resultLines("0,78539566339743", "3,14158265358972"),
                  "100000", "3,14158265358972"},
        CountCase{"ending_between_checkpoints", "100500",
                  resultLines("0,785395675835242", "3,14158270334097"), "100000", "3,14158265358972"},
        CountCase{"fraction_never_reached", "2500,5", "", "2000", "3,14109265362104"},
        CountCase{"zero", "0", "", "", ""}, CountCase{"negative", "-6", "", "", ""},
        CountCase{"one_past_two_to_the_52", "4503599627370497", kPastTwoTo52, "4503599627370000",
                  kPastTwoTo52Approximation},
        // The nearest double is 2^53, the first half unit.
        CountCase{"two_to_the_53_plus_1", "9007199254740993", kPastTwoTo52, "9007199254740000",
                  kPastTwoTo52Approximation},
        CountCase{"ten_to_the_16", "10000000000000000", kPastTwoTo52, "10000000000000000",
                  kPastTwoTo52Approximation},
        CountCase{"ten_to_the_17", "1E17", kPastTwoTo52, "100000000000000000", kPastTwoTo52Approximation},
        CountCase{"two_to_the_61", "2305843009213693952", kPastTwoTo52, "2305843009213693000",
                  kPastTwoTo52Approximation},
        CountCase{"ten_to_the_20", "1E20", kPastTwoTo52, "100000000000000000000", kPastTwoTo52Approximation},
        // The count is the double nearest 10^300, and whole: its last step is its value.
        CountCase{"ten_to_the_300", "1E300", kPastTwoTo52,
                  "1000000000000000052504760255204420248704468581108159154915854115511802457988908195786371"
                  "3750804478640437044438328838781769425232353604305756447921847867069828483872009265758037"
                  "3783023379478809005936895323497079994508111903896764088007465274278014249457925878882005"
                  "6842838115669472196386865459400540000",
                  kPastTwoTo52Approximation}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LeibnizRunTest, NotifiesInOrderEvenWithoutSteps)
{
    run("0");
    EXPECT_EQ(observer.events, (std::vector<std::string>{"runStarting", "calculating", "finished"}));
    run("3000");
    // The first run left three entries and this one adds four, its three checkpoints counting as
    // one. Index 5 is therefore the third entry of the second run.
    EXPECT_EQ(observer.events.size(), 7u);
    EXPECT_EQ(observer.events[5], "checkpoint");
    EXPECT_EQ(observer.countAtStart, 3000.0);
}

TEST_F(LeibnizRunTest, ACountThatIsNotANumberMakesNoStepAndLeavesTheFileAlone)
{
    std::filesystem::create_directories(drives.path() / "C");
    testing::writeFile(drives.path() / "C" / "tandrel1.txt", "earlier result\r\n");
    const LeibnizOutcome outcome = run("abc");
    // Unlike a valid count without a result, which empties the file, an invalid one leaves it
    // untouched, though the notices still come in full.
    EXPECT_FALSE(outcome.countValid);
    EXPECT_FALSE(outcome.fileFailed);
    EXPECT_EQ(observer.events, (std::vector<std::string>{"runStarting", "calculating", "finished"}));
    EXPECT_EQ(resultFile(), "earlier result\r\n");
}

TEST_F(LeibnizRunTest, EmptiesAnEarlierResultEvenWhenNothingIsWritten)
{
    std::filesystem::create_directories(drives.path() / "C");
    testing::writeFile(drives.path() / "C" / "tandrel1.txt", "earlier result\r\n");
    // A valid count whose steps are made but whose end is never met, so the old content goes and
    // nothing replaces it.
    run("2500,5");
    EXPECT_EQ(resultFile(), "");
}

TEST_F(LeibnizRunTest, TheEarlierResultStaysWholeUntilTheLastStep)
{
    std::filesystem::create_directories(drives.path() / "C");
    testing::writeFile(drives.path() / "C" / "tandrel1.txt", "earlier result\r\n");
    std::vector<std::string> duringTheRun;
    // Called from within the run, so it sees the file as it is between steps. It refers to a local
    // vector, which must outlive every run using this observer.
    observer.onCheckpoint = [&] { duringTheRun.push_back(resultFile()); };
    run("2000");
    // Without a checkpoint the loop below would compare nothing and the test would pass emptily.
    ASSERT_FALSE(duringTheRun.empty());
    for (const std::string& file : duringTheRun)
        EXPECT_EQ(file, "earlier result\r\n");
    // 2000 is itself a checkpoint, so its approximation is the final one. Dividing by 4 changes
    // only the exponent of the double and gives back the sum exactly.
    const double approximation = observer.checkpoints.back().value;
    EXPECT_EQ(resultFile(), "Final del calculo. Resultado final: " + numberText(approximation / 4)
                                + "\r\nPi = " + printedForm(approximation) + "\r\n");
}

TEST_F(LeibnizRunTest, AResultFileThatCannotBeCreatedIsReportedAfterAFullRun)
{
    // A plain file takes the name of the drive's folder, so no folder can be made there and the
    // result file has nowhere to go.
    testing::writeFile(drives.path() / "C", "a file where the drive folder should be");
    const LeibnizOutcome outcome = run("2000");
    EXPECT_TRUE(outcome.fileFailed);
    ASSERT_FALSE(observer.checkpoints.empty());
    EXPECT_EQ(observer.checkpoints.back().k, 2000);
    EXPECT_EQ(observer.events.back(), "finished");
}

TEST_F(LeibnizRunTest, LeavesTheResultFileOpen)
{
    run("10");
    // One run accounts for exactly one open file; tests that look at the state after closing call
    // closeAll themselves.
    EXPECT_EQ(files.openCount(), 1u);
}

// A run stopped at a question of its sum, before its end: the first, the second, or the
// last the sum asks (0 here). A run past 2^52 asks only once its lines are written
// (LeibnizStopsAsTheLinesAreWritten).
struct StopCase {
    const char* name;
    std::int64_t count;
    // Counted from 1; 0 is replaced in the test by the number of the sum's last question.
    int question;
};

class LeibnizStops : public LeibnizRunTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(LeibnizStops, EndTheRunWithoutFurtherCheckpointOrResult)
{
    const StopCase& c = GetParam();
    const std::string count = std::to_string(c.count);
    observer.stopAt = c.question;
    if (c.question == 0) {
        // The number of questions is found by a complete run with a separate observer, so that the
        // one under test records only the stopped run.
        testing::RecordedCheckpoints<LeibnizObserver> unstopped;
        ASSERT_FALSE(runLeibniz(readLeibnizCount(count), unstopped, files).stopped);
        // Less the question once the lines are written.
        observer.stopAt = unstopped.questions - 1;
        // Keeps this case apart from those that stop at the first and second question. With 4
        // questions in all, the stop would be at 3.
        ASSERT_GT(observer.stopAt, 2);
    }
    std::filesystem::create_directories(drives.path() / "C");
    // Must follow the unstopped run above, which puts its own result under this name.
    testing::writeFile(drives.path() / "C" / "tandrel1.txt", "earlier result\r\n");
    const LeibnizOutcome outcome = run(count);
    EXPECT_TRUE(outcome.stopped);
    EXPECT_FALSE(outcome.fileFailed);
    EXPECT_TRUE(outcome.resultLines.empty());
    // Closed before reading, so that a replacement made only on closing would be noticed.
    files.closeAll();
    EXPECT_EQ(resultFile(), "earlier result\r\n") << "the run was not completed";
    EXPECT_EQ(observer.events.back(), "finished");
    observer.expectStoppedAtItsQuestion();
}

// From step 1, among the early ties, and from the anchor of the count that costs the most.
INSTANTIATE_TEST_SUITE_P(Questions, LeibnizStops,
                         ::testing::Values(StopCase{"from_the_first_step_at_the_first", 100'000, 1},
                                           StopCase{"from_the_first_step_at_the_second", 100'000, 2},
                                           StopCase{"from_the_first_step_at_the_last", 100'000, 0},
                                           StopCase{"from_an_anchor_at_the_first", costliestLeibnizCount(),
                                                    1}),
                         [](const auto& info) { return std::string(info.param.name); });

class LeibnizStopsAsTheLinesAreWritten : public LeibnizRunTest,
                                         public ::testing::WithParamInterface<const char*> {};

// Asked to stop once the last checkpoint has come, as the result lines go into the file:
// the file is not put in place, and the earlier result stays.
TEST_P(LeibnizStopsAsTheLinesAreWritten, LeaveTheEarlierResult)
{
    std::filesystem::create_directories(drives.path() / "C");
    testing::writeFile(drives.path() / "C" / "tandrel1.txt", "earlier result\r\n");
    // Sets the stop from inside the last checkpoint, aimed at the very next question: if 5 have
    // been asked so far, the run stops at the sixth.
    observer.onCheckpoint = [this] {
        if (observer.checkpoints.back().last)
            observer.stopAt = observer.questions + 1;
    };
    const LeibnizOutcome outcome = run(GetParam());
    ASSERT_TRUE(observer.checkpoints.back().last);
    // All steps are done by now, yet the run still counts as stopped and hands out no result
    // lines.
    EXPECT_TRUE(outcome.stopped);
    EXPECT_TRUE(outcome.resultLines.empty());
    EXPECT_EQ(observer.events.back(), "finished");
    files.closeAll();
    EXPECT_EQ(resultFile(), "earlier result\r\n");
    // Checks the whole folder, so that a partly written file left under another name would fail
    // the test.
    EXPECT_EQ(testing::namesIn(drives.path() / "C"), std::vector<std::string>{"tandrel1.txt"});
}

// One count at which the last step is itself a checkpoint, and one past 2^52.
INSTANTIATE_TEST_SUITE_P(Counts, LeibnizStopsAsTheLinesAreWritten, ::testing::Values("1000", "1E17"));

// Long runs, on however many processors the machine has: the in-order sums of their
// counts, in the file's two lines.
class LeibnizLongRuns : public ::testing::TestWithParam<std::int64_t> {};

TEST_P(LeibnizLongRuns, WriteTheInOrderSumsOfTheirCounts)
{
    TempDir drives;
    OutputFiles files{DriveMap(drives.path())};
    LeibnizObserver quiet;
    const LeibnizOutcome outcome = runLeibniz(readLeibnizCount(std::to_string(GetParam())), quiet, files);
    EXPECT_FALSE(outcome.fileFailed);
    // The expected sum comes from the test support, not from the run. Multiplying it by 4 below is
    // exact, so pi's text gains no rounding of its own before printing.
    const double sum = testing::farInOrderSum(GetParam());
    EXPECT_EQ(fileBytes(drives.path() / "C" / "tandrel1.txt"),
              resultLines(numberText(sum), numberText(4 * sum)));
}

// The two larger counts exceed the range of a signed 32-bit integer, hence the 64-bit parameter.
INSTANTIATE_TEST_SUITE_P(Counts, LeibnizLongRuns,
                         ::testing::Values(1'000'000'000, 3'000'000'000, 10'000'000'000),
                         [](const auto& info) { return "terms_" + std::to_string(info.param); });

}  // namespace
}  // namespace tandrel
