// SPDX-License-Identifier: MIT
#include <array>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

#include "engine/archimedes.h"
#include "runtime/output_files.h"
#include "tests/support/temp_dir.h"

namespace tandrel {
namespace {

using testing::fileBytes;
using testing::TempDir;

// 223/71 = 3.14084507042253521126760563380281690..., these 35 decimals recurring.
const std::string kPeriod71 = "14084507042253521126760563380281690";

std::string repeated(const std::string& block, std::size_t length)
{
    std::string digits;
    while (digits.size() < length)
        digits += block;
    digits.resize(length);
    return digits;
}

// Records the display operations in order; the per-column questions and repaints, of
// which there are thousands, are only counted.
class RecordingObserver final : public ArchimedesObserver {
public:
    explicit RecordingObserver(const ArchimedesValues& values) : values_(values) {}

    std::vector<std::string> events;
    std::vector<std::array<int, 4>> columns;
    int questions = 0;
    int extraAsked = 0;
    int repaints = 0;
    bool extraOn = false;
    std::deque<bool> answers;
    bool answerWhenScriptEnds = false;
    std::function<bool(double)> acceptsValue = [](double) { return true; };
    std::size_t sevenAtStart = 0;
    std::function<void()> onBeginAddition = [] {};
    int stopQuestions = 0;
    std::function<bool(int question)> stopAskedFor = [](int) { return false; };

    bool setProgressMaximum(double maximum) override
    {
        events.push_back("max " + std::to_string(static_cast<int>(maximum)));
        return true;
    }
    bool setProgressValue(double value) override
    {
        events.push_back("value " + std::to_string(static_cast<int>(value)));
        return acceptsValue(value);
    }
    void divisionStarting() override
    {
        events.emplace_back("start");
        sevenAtStart = values_.upperBoundDigits.size();
    }
    void divisionStepReached(std::int64_t k) override { events.push_back("step " + std::to_string(k)); }
    bool askToContinue() override
    {
        ++questions;
        if (answers.empty())
            return answerWhenScriptEnds;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void additionStarting() override
    {
        events.emplace_back("begin");
        onBeginAddition();
    }
    bool columnsShown() override
    {
        ++extraAsked;
        return extraOn;
    }
    void thousandthColumnAdded(int a, int b, int c, int carry) override
    {
        columns.push_back({a, b, c, carry});
    }
    void columnAdded() override { ++repaints; }
    bool stopRequested() override { return stopAskedFor(++stopQuestions); }

private:
    const ArchimedesValues& values_;
};

class ArchimedesRunTest : public ::testing::Test {
protected:
    TempDir drives;
    OutputFiles files{DriveMap(drives.path())};
    ArchimedesValues values;
    RecordingObserver observer{values};

    ArchimedesOutcome run() { return runArchimedes(values, observer, files); }
    std::filesystem::path onDriveE(const char* name) const { return drives.path() / "E" / name; }
    std::string digitFile() const { return fileBytes(onDriveE("tandrel_num_b.txt")); }
    std::string sumFile() const { return fileBytes(onDriveE("zz_sumadepi.txt")); }
    // Drive E cannot be created: a file stands where its folder would be.
    void withoutDriveE() const { testing::writeFile(drives.path() / "E", "not a drive folder"); }
};

TEST_F(ArchimedesRunTest, ProducesTheDigitsOfBothBounds)
{
    const ArchimedesOutcome outcome = run();
    EXPECT_FALSE(outcome.stopped);
    EXPECT_FALSE(outcome.digitFileFailed);
    EXPECT_FALSE(outcome.sumFileFailed);
    EXPECT_EQ(values.steps, 10000);
    EXPECT_EQ(observer.sevenAtStart, 60000u) << "all of 22/7's decimals come before the long division";
    EXPECT_EQ(values.lowerBoundDigits, repeated(kPeriod71, 10001));
    // Cut for the addition: the block 1666 times and its first five digits.
    EXPECT_EQ(values.upperBoundDigits, repeated("142857", 10001));
    EXPECT_EQ(values.upperBoundDigits.substr(9996), "14285");
    EXPECT_EQ(observer.questions, 0);
}

TEST_F(ArchimedesRunTest, ReplacesBothFilesWithTheirExactBytes)
{
    std::filesystem::create_directories(drives.path() / "E");
    testing::writeFile(onDriveE("tandrel_num_b.txt"), std::string(20000, 'x'));
    testing::writeFile(onDriveE("zz_sumadepi.txt"), std::string(20000, 'x'));
    const ArchimedesOutcome outcome = run();

    const std::string digits = digitFile();
    EXPECT_EQ(digits.size(), 10012u);
    EXPECT_EQ(digits, "Pi = 3,\r\n" + repeated(kPeriod71, 10001) + "\r\n");
    EXPECT_EQ(digits.substr(9, 35), "14084507042253521126760563380281690");
    EXPECT_EQ(digits.substr(10012 - 2 - 12), "521126760563\r\n");

    const std::string sum = sumFile();
    EXPECT_EQ(sum.size(), 10005u);
    // 3123/497 = 22/7 + 223/71 = 6.2837022132796780684104627766599597585513...
    EXPECT_EQ(sum.substr(0, 42), "6,2837022132796780684104627766599597585513");
    EXPECT_EQ(sum.substr(10005 - 2 - 12), "235412474848\r\n");
    EXPECT_EQ(sum.find_first_not_of("0123456789", 2), 10003u);
    EXPECT_EQ(outcome.sumLine + "\r\n", sum) << "the outcome holds the sum file's line";
}

TEST_F(ArchimedesRunTest, EachFileTakesThePlaceOfTheEarlierOneWhenItsLastLineIsWritten)
{
    std::filesystem::create_directories(drives.path() / "E");
    testing::writeFile(onDriveE("tandrel_num_b.txt"), "earlier digits\r\n");
    testing::writeFile(onDriveE("zz_sumadepi.txt"), "earlier sum\r\n");
    std::string digitsAtTheAddition;
    std::string sumAtTheAddition;
    observer.onBeginAddition = [&] {
        digitsAtTheAddition = digitFile();
        sumAtTheAddition = sumFile();
    };
    run();
    EXPECT_EQ(digitsAtTheAddition.size(), 10012u) << "the digit file is whole before the addition";
    EXPECT_EQ(sumAtTheAddition, "earlier sum\r\n");
    EXPECT_EQ(sumFile().size(), 10005u);
}

TEST_F(ArchimedesRunTest, ReportsProgressOnlyAtThousandStepsAndEveryTenColumns)
{
    run();
    std::vector<std::string> expected{"max 10000"};
    for (int k = 1000; k <= 10000; k += 1000)
        expected.push_back("value " + std::to_string(k));
    expected.insert(expected.end(), {"max 10000", "start"});
    for (int k = 1000; k <= 10000; k += 1000) {
        expected.push_back("value " + std::to_string(k));
        expected.push_back("step " + std::to_string(k));
    }
    expected.insert(expected.end(), {"begin", "max 10001"});
    for (int k = 10; k <= 10000; k += 10)
        expected.push_back("value " + std::to_string(k));
    EXPECT_EQ(observer.events, expected);
    EXPECT_EQ(observer.extraAsked, 10001);
    EXPECT_EQ(observer.repaints, 10001);
    EXPECT_TRUE(observer.columns.empty()) << "without extra information no column is shown";
}

TEST_F(ArchimedesRunTest, WithExtraInformationShowsEveryThousandthColumn)
{
    observer.extraOn = true;
    run();
    const std::vector<std::array<int, 4>> expected{
        {4, 0, 4, 0}, {8, 6, 4, 1}, {7, 4, 1, 1}, {4, 1, 5, 0}, {8, 1, 0, 1},
        {7, 2, 9, 0}, {4, 3, 8, 0}, {8, 0, 9, 0}, {7, 6, 3, 1}, {4, 4, 8, 0},
    };
    EXPECT_EQ(observer.columns, expected);
}

TEST_F(ArchimedesRunTest, ClosesEveryFileLeftOpenBeforeTheDigitFile)
{
    const auto leftOpen = files.open("C:\\left_open.txt");
    ASSERT_TRUE(leftOpen);
    run();
    EXPECT_FALSE(files.writeLine(*leftOpen, "too late"));
    EXPECT_EQ(files.openCount(), 2u) << "the digit file and the sum file stay open";
}

TEST_F(ArchimedesRunTest, ASumFileThatCannotBeCreatedIsAnOutcomeNotAQuestion)
{
    std::filesystem::create_directories(onDriveE("zz_sumadepi.txt"));
    const ArchimedesOutcome outcome = run();
    EXPECT_TRUE(outcome.sumFileFailed);
    EXPECT_FALSE(outcome.digitFileFailed);
    EXPECT_FALSE(outcome.stopped);
    EXPECT_EQ(observer.questions, 0);
    EXPECT_EQ(digitFile().size(), 10012u);
}

TEST_F(ArchimedesRunTest, WithoutDriveEYesEveryTimeGivesTheSameDigits)
{
    withoutDriveE();
    observer.answerWhenScriptEnds = true;
    const ArchimedesOutcome outcome = run();
    EXPECT_EQ(observer.questions, 10000);
    EXPECT_FALSE(outcome.stopped);
    EXPECT_TRUE(outcome.digitFileFailed) << "its lines are lost, asked about or not";
    EXPECT_TRUE(outcome.sumFileFailed);
    EXPECT_EQ(values.lowerBoundDigits, repeated(kPeriod71, 10001));
    EXPECT_EQ(observer.repaints, 10001) << "the addition still runs";
}

struct StopCase {
    const char* name;
    std::deque<bool> answers;
    int questions;
    std::string lowerBoundDigits;
};

class ArchimedesStops : public ArchimedesRunTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(ArchimedesStops, NoEndsTheRunBeforeTheStepsDigit)
{
    const StopCase& c = GetParam();
    withoutDriveE();
    observer.answers = c.answers;
    const ArchimedesOutcome outcome = run();
    EXPECT_TRUE(outcome.stopped);
    EXPECT_FALSE(outcome.sumFileFailed);
    EXPECT_EQ(observer.questions, c.questions);
    EXPECT_EQ(values.lowerBoundDigits, c.lowerBoundDigits);
    EXPECT_EQ(observer.events.back(), "start") << "nothing is shown after the answer";
    EXPECT_EQ(observer.repaints, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, ArchimedesStops,
                         ::testing::Values(StopCase{"at_the_first_question", {false}, 1, "1"},
                                           StopCase{"at_the_third_question", {true, true, false}, 3, "140"}),
                         [](const auto& info) { return info.param.name; });

// A stop asked for (a signal to end the program) at some point of the run: the two files
// on disk are then both the earlier ones or both this run's, never one of each.
struct EndRequestCase {
    const char* name;
    // The question about stopping from which on the answer is yes; 0: from the start of
    // the addition, when the digit file is in place.
    int fromQuestion;
    bool earlierPairKept;
};

class ArchimedesEndRequests : public ArchimedesRunTest,
                              public ::testing::WithParamInterface<EndRequestCase> {};

TEST_P(ArchimedesEndRequests, LeaveBothFilesFromOneRun)
{
    const EndRequestCase& c = GetParam();
    std::filesystem::create_directories(drives.path() / "E");
    testing::writeFile(onDriveE("tandrel_num_b.txt"), "earlier digits\r\n");
    testing::writeFile(onDriveE("zz_sumadepi.txt"), "earlier sum\r\n");
    bool additionStarted = false;
    observer.onBeginAddition = [&] { additionStarted = true; };
    observer.stopAskedFor = [&](int question) {
        return c.fromQuestion == 0 ? additionStarted : question >= c.fromQuestion;
    };
    const ArchimedesOutcome outcome = run();
    files.closeAll();
    EXPECT_EQ(outcome.stopped, c.earlierPairKept);
    if (c.earlierPairKept) {
        EXPECT_EQ(digitFile(), "earlier digits\r\n");
        EXPECT_EQ(sumFile(), "earlier sum\r\n");
    } else {
        EXPECT_EQ(digitFile().size(), 10012u);
        EXPECT_EQ(sumFile().size(), 10005u);
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(drives.path() / "E"), {}), 2)
        << "no unfinished file is left";
}

// 10000 questions while the decimals of 22/7 are made, 10000 in the long division, one
// before the digit file is put in place.
INSTANTIATE_TEST_SUITE_P(Cases, ArchimedesEndRequests,
                         ::testing::Values(EndRequestCase{"in_the_decimals_of_22_7", 1, true},
                                           EndRequestCase{"in_the_long_division", 10001, true},
                                           EndRequestCase{"before_the_digit_file_is_in_place", 20001, true},
                                           EndRequestCase{"during_the_addition", 0, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ArchimedesRunTest, AFailureBeforeTheLongDivisionIsAskedAboutAtItsFirstStep)
{
    // The bar refuses one value of the first phase; the files themselves are fine.
    observer.acceptsValue = [](double value) { return value != 5000; };
    observer.answers = {false};
    std::filesystem::create_directories(drives.path() / "E");
    testing::writeFile(onDriveE("tandrel_num_b.txt"), "earlier digits\r\n");
    run();
    EXPECT_EQ(observer.questions, 1);
    EXPECT_EQ(values.lowerBoundDigits, "1");
    EXPECT_EQ(digitFile(), "earlier digits\r\n") << "the unfinished file is not put in place";
    EXPECT_EQ(files.openCount(), 1u) << "No closes no file";
    files.closeAll();
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(drives.path() / "E"), {}), 1)
        << "the unfinished file is gone once the files are closed";
}

// The addition on its own, on short strings.
class CountingAddition final : public AdditionObserver {
public:
    std::vector<double> values;
    double maximum = 0;
    int repaints = 0;
    bool setProgressMaximum(double m) override
    {
        maximum = m;
        return true;
    }
    bool setProgressValue(double value) override
    {
        values.push_back(value);
        return true;
    }
    bool columnsShown() override { return true; }
    void thousandthColumnAdded(int, int, int, int) override
    {
        ADD_FAILURE() << "no thousandth column in a short sum";
    }
    void columnAdded() override { ++repaints; }
};

struct SumCase {
    const char* name;
    const char* top;
    const char* bottom;
    const char* sum;
};

class DigitSums : public ::testing::TestWithParam<SumCase> {};

TEST_P(DigitSums, AddColumnByColumnWithCarries)
{
    CountingAddition observer;
    EXPECT_EQ(addDigitStrings(GetParam().top, GetParam().bottom, observer), GetParam().sum);
}

INSTANTIATE_TEST_SUITE_P(Cases, DigitSums,
                         ::testing::Values(SumCase{"one_column", "5", "3", "8"},
                                           SumCase{"sum_of_ten_carries_one", "15", "05", "20"},
                                           SumCase{"carry_added_to_the_next_column", "55", "55", "10"},
                                           SumCase{"carry_runs_through_nines", "0999", "0001", "1000"},
                                           SumCase{"carry_out_of_the_left_is_dropped", "95", "15", "10"},
                                           SumCase{"leading_zeros_kept", "0012", "0003", "0015"}),
                         [](const auto& info) { return info.param.name; });

TEST(DigitAddition, MovesTheProgressEveryTenColumnsAndRepaintsEveryColumn)
{
    CountingAddition observer;
    addDigitStrings(std::string(25, '1'), std::string(25, '2'), observer);
    EXPECT_EQ(observer.maximum, 25.0);
    EXPECT_EQ(observer.values, (std::vector<double>{10, 20}));
    EXPECT_EQ(observer.repaints, 25);
}

}  // namespace
}  // namespace tandrel
