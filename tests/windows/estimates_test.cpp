// SPDX-License-Identifier: MIT
// The main window's estimates panel: the size of the result, the blinking count box,
// the arrows beside it and the time of the calculation.
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>
#include <functional>
#include <span>
#include <string>

#include "engine/leibniz/anchors.h"
#include "engine/leibniz/series.h"
#include "engine/leibniz/units.h"
#include "tests/support/anchor_steps.h"
#include "tests/support/fakes.h"
#include "toolkit/widgets/up_down_arrows.h"
#include "windows/main/main_window.h"
#include "windows/main/ui_main_window.h"

namespace tandrel::testing {
namespace {

const QString kInvalid = QStringLiteral("Valor inválido");

// The main window on its own, on the fakes, shown as the program shows it.
class EstimatesTest : public ::testing::Test {
protected:
    explicit EstimatesTest(const Edition& edition = Edition::full())
        : window(edition, fake.messages, fake.beeper, fake.programs, fake.calculationTimes)
    {
        window.show();
    }

    bool blinking() const { return window.findChild<QTimer*>("blinkTimer")->isActive(); }
    bool bold() const { return ui.countBox->font().bold(); }
    void tick() { window.onBlinkTick(); }
    void clickArrow(const char* arrow) { ui.countArrows->findChild<QToolButton*>(arrow)->click(); }
    // The bounds of the count box and its arrows as one spin button.
    std::pair<double, double> spinButtonRange() const
    {
        QAccessibleValueInterface* spin =
            QAccessible::queryAccessibleInterface(ui.countBox)->valueInterface();
        return {spin->minimumValue().toDouble(), spin->maximumValue().toDouble()};
    }
    // Puts a count into the box without its change, so that only the next event updates.
    void placeCount(const QString& text)
    {
        const QSignalBlocker quiet(ui.countBox);
        ui.countBox->setText(text);
    }

    FakeServices fake;
    MainWindow window;
    Ui::MainWindow& ui = window.ui();
};

struct SizeCase {
    const char* count;
    const char* size;
};

TEST_F(EstimatesTest, TheUpdateShowsTheSizeOfTheCountInKb)
{
    const SizeCase cases[] = {
        {"6", "0,005859375 Kb"},
        {"1000", "0,9765625 Kb"},
        {"1024", "1 Kb"},
        {"2048", "2 Kb"},
        {"0", "0 Kb"},
        {"-6", "-0,005859375 Kb"},
        {"2,5", "0,00244140625 Kb"},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.count);
        placeCount(c.count);
        ui.refreshButton->click();
        EXPECT_EQ(ui.estimatedSize->text(), c.size);
        EXPECT_EQ(fake.beeper.beeps, 0);
        EXPECT_FALSE(blinking());
    }
}

TEST_F(EstimatesTest, ACountThatIsNoNumberBeepsAndStartsTheBlink)
{
    for (const char* count : {"", "abc", "6x", "1e999", "  "}) {
        SCOPED_TRACE(count);
        placeCount("6");
        ui.refreshButton->click();
        const int beepsBefore = fake.beeper.beeps;
        placeCount(count);
        ui.refreshButton->click();
        EXPECT_EQ(ui.estimatedSize->text(), kInvalid);
        EXPECT_EQ(fake.beeper.beeps, beepsBefore + 1);
        EXPECT_TRUE(blinking());
        EXPECT_TRUE(fake.messages.shown.empty());
        ui.countBox->setText("6");  // ends the blink for the next case
    }
}

TEST_F(EstimatesTest, TheFirstTextsStandUntilTheFirstUpdate)
{
    EXPECT_EQ(ui.estimatedSize->text(), "(n/d) Kb");
    EXPECT_EQ(ui.estimatedTime->text(), "(n/d) minutos");
    ui.refreshButton->click();
    EXPECT_EQ(ui.estimatedSize->text(), "0,005859375 Kb");
    EXPECT_EQ(fake.beeper.beeps, 0) << "an unchanged valid count shows its size again, silently";
}

TEST_F(EstimatesTest, TypingACountDigitByDigitUpdatesAfterEachDigit)
{
    ui.countBox->clear();
    EXPECT_EQ(ui.estimatedSize->text(), kInvalid);
    EXPECT_EQ(fake.beeper.beeps, 1);
    EXPECT_TRUE(blinking());
    const std::pair<const char*, const char*> digits[] = {
        {"2", "0,001953125 Kb"}, {"0", "0,01953125 Kb"}, {"4", "0,19921875 Kb"}, {"8", "2 Kb"}};
    for (const auto& [digit, size] : digits) {
        SCOPED_TRACE(digit);
        QTest::keyClicks(ui.countBox, digit);
        EXPECT_EQ(ui.estimatedSize->text(), size);
        EXPECT_FALSE(blinking());
        EXPECT_FALSE(bold());
    }
    EXPECT_EQ(ui.countBox->text(), "2048");
    EXPECT_EQ(fake.beeper.beeps, 1);
}

struct BlinkStep {
    const char* what;
    std::function<void()> act;
    bool bold;
    bool blinking;
};

TEST_F(EstimatesTest, TheBlinkPhaseCarriesOverAStopAndARestart)
{
    auto type = [this](const char* text) { return [this, text] { ui.countBox->setText(text); }; };
    auto tick = [this] { this->tick(); };
    auto update = [this] { ui.refreshButton->click(); };
    const BlinkStep steps[] = {
        {"a count that is no number", type("abc"), false, true},
        {"the first tick leaves the box normal", tick, false, true},
        {"the second makes it bold", tick, true, true},
        {"the third normal again", tick, false, true},
        {"another count that is no number stops and restarts", type("xyz"), false, true},
        {"the next tick goes on from the phase reached: bold", tick, true, true},
        {"the update button keeps it running", update, true, true},
        {"normal", tick, false, true},
        {"bold", tick, true, true},
        {"a number ends the blink in normal weight", type("12"), false, false},
        {"no number again", type("1x"), false, true},
        {"the phase is still where the last tick left it: normal", tick, false, true},
        {"bold", tick, true, true},
    };
    for (const BlinkStep& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(bold(), step.bold);
        EXPECT_EQ(blinking(), step.blinking);
    }
    EXPECT_EQ(fake.beeper.beeps, 4);
}

TEST_F(EstimatesTest, AnArrowClickWritesTheCountStopsTheBlinkAndUpdates)
{
    ui.countBox->setText("2047");
    QSignalSpy arrowChanges(ui.countArrows, &UpDownArrows::changed);
    clickArrow("up");
    EXPECT_EQ(ui.countBox->text(), "2048");
    EXPECT_EQ(ui.estimatedSize->text(), "2 Kb");
    EXPECT_EQ(arrowChanges.count(), 1);

    ui.countBox->setText("abc");
    tick();
    tick();
    ASSERT_TRUE(bold());
    clickArrow("down");
    EXPECT_EQ(ui.countBox->text(), "2047") << "from the value of the last click";
    EXPECT_EQ(ui.estimatedSize->text(), "1,9990234375 Kb");
    EXPECT_FALSE(blinking());
    EXPECT_FALSE(bold());
    EXPECT_EQ(arrowChanges.count(), 2);
}

TEST_F(EstimatesTest, TheWheelAndThePageKeysInTheCountBoxStepTheCountAndUpdate)
{
    ui.countBox->setText("2038");
    QSignalSpy arrowChanges(ui.countArrows, &UpDownArrows::changed);
    QTest::keyClick(ui.countBox, Qt::Key_PageUp);
    EXPECT_EQ(ui.countBox->text(), "2048");
    EXPECT_EQ(ui.estimatedSize->text(), "2 Kb");

    ui.countBox->setText("abc");
    ASSERT_TRUE(blinking());
    QWheelEvent notchDown(QPointF(4, 4), ui.countBox->mapToGlobal(QPointF(4, 4)), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(ui.countBox, &notchDown);
    EXPECT_EQ(ui.countBox->text(), "2047") << "from the value of the last step";
    EXPECT_EQ(ui.estimatedSize->text(), "1,9990234375 Kb");
    EXPECT_FALSE(blinking());
    EXPECT_EQ(arrowChanges.count(), 2);
}

TEST_F(EstimatesTest, TheArrowsOfTheFullEditionReachOneThousandMillion)
{
    ui.countBox->setText("999999999");
    clickArrow("up");
    clickArrow("up");
    EXPECT_EQ(ui.countBox->text(), "1000000000");
    ui.countBox->setText("999999995");
    QTest::keyClick(ui.countBox, Qt::Key_PageUp);
    EXPECT_EQ(ui.countBox->text(), "1000000000");
    ui.countBox->setText("0");
    clickArrow("down");
    EXPECT_EQ(ui.countBox->text(), "0");
    EXPECT_EQ(spinButtonRange(), std::make_pair(0.0, 1e9)) << "as a screen reader reads the count";
}

class EarlierEditionEstimatesTest : public EstimatesTest {
protected:
    EarlierEditionEstimatesTest() : EstimatesTest(Edition::earlier()) {}
};

TEST_F(EarlierEditionEstimatesTest, TheArrowsStopOneShortOfOneThousandMillion)
{
    ui.countBox->setText("999999998");
    clickArrow("up");
    clickArrow("up");
    EXPECT_EQ(ui.countBox->text(), "999999999");
    ui.countBox->setText("999999995");
    QTest::keyClick(ui.countBox, Qt::Key_PageUp);
    EXPECT_EQ(ui.countBox->text(), "999999999");
    EXPECT_EQ(spinButtonRange(), std::make_pair(0.0, 999999999.0)) << "as a screen reader reads the count";
}

struct TimeCase {
    const char* name;
    int method;  // index in the method list, -1 for none
    std::string count;
    double leibnizPerDivision;
    std::optional<double> archimedesRun;
    const char* time;
};

// An anchor below the crossover, where steps go one by one, and the first past it, where
// they go by runs of equal terms, a division for each value of the rounded term.
const SumInUnits& anchorBelowTheCrossover()
{
    return anchorSums()[5];
}

TEST_F(EstimatesTest, TheTimeIsThatOfTheRunTheStartWouldBegin)
{
    ASSERT_LT(anchorBelowTheCrossover().step, kRunsCrossover);
    // The last step of the value 60000 below the one past the anchor.
    const std::int64_t byRuns = termUnits(termUnits(anchorPastTheCrossover().step + 1) - 60'000);
    const TimeCase cases[] = {
        {"Leibniz: from the first step a division a step", 0, "6001", 1e-2, {}, "1 minutos"},
        {"Leibniz: a fraction makes its whole steps", 0, "2,5", 60, {}, "1 minutos"},
        {"Leibniz: from the anchor below the count",
         0,
         std::to_string(anchorBelowTheCrossover().step + 60'000),
         1e-3,
         {},
         "1 minutos"},
        {"Leibniz: past the crossover a division a value", 0, std::to_string(byRuns), 1e-3, {}, "1 minutos"},
        {"Leibniz: a count below one makes no step", 0, "-6", 1e-8, {}, "menos de 0,01 minutos"},
        {"Leibniz: the count that costs the most",
         0,
         std::to_string(costliestLeibnizCount()),
         1e-3,
         {},
         "2,2 minutos"},
        {"Leibniz: past 2^52 no division", 0, "1E17", 1, {}, "menos de 0,01 minutos"},
        {"Leibniz: nor past 64 bits", 0, "1E300", 1, {}, "menos de 0,01 minutos"},
        {"Leibniz: no number, no estimate", 0, "abc", 1e-8, {}, "(n/d) minutos"},
        {"Archimedes: its fixed run, whatever the count", 1, "abc", 1e-8, 90.0, "1,5 minutos"},
        {"no method starts the Archimedes run", -1, "7", 1e-8, 90.0, "1,5 minutos"},
        {"Archimedes without a figure", 1, "7", 1e-8, {}, "(n/d) minutos"},
    };
    for (const TimeCase& c : cases) {
        SCOPED_TRACE(c.name);
        fake.calculationTimes.leibnizPerDivision = c.leibnizPerDivision;
        fake.calculationTimes.archimedesRun = c.archimedesRun;
        ui.methodList->setCurrentIndex(c.method);
        placeCount(QString::fromStdString(c.count));
        ui.refreshButton->click();
        EXPECT_EQ(ui.estimatedTime->text(), c.time);
    }
}

struct GlanceCase {
    const char* count;
    const char* leibniz;
    const char* archimedes;
};

// A division in 10 ns, the Archimedes run in 2.6 s: no exponent, at most two significant
// digits, and below a hundredth of a minute one text for every count, where the measured
// speed's jitter showed before: no Leibniz count makes more than some 2^17 divisions.
TEST_F(EstimatesTest, TheTimeReadsAtAGlance)
{
    fake.calculationTimes.leibnizPerDivision = 1e-8;
    fake.calculationTimes.archimedesRun = 2.6;
    const GlanceCase cases[] = {
        {"0", "menos de 0,01 minutos", "0,043 minutos"},
        {"6", "menos de 0,01 minutos", "0,043 minutos"},
        {"100000", "menos de 0,01 minutos", "0,043 minutos"},
        {"1000000000000", "menos de 0,01 minutos", "0,043 minutos"},
        {"4503599627370496", "menos de 0,01 minutos", "0,043 minutos"},  // 2^52
        {"4503600627370496", "menos de 0,01 minutos", "0,043 minutos"},  // and 10^9
        {"1E17", "menos de 0,01 minutos", "0,043 minutos"},
        {"1E300", "menos de 0,01 minutos", "0,043 minutos"},
    };
    for (const GlanceCase& c : cases) {
        SCOPED_TRACE(c.count);
        placeCount(c.count);
        for (const auto& [method, time] : {std::pair{0, c.leibniz}, std::pair{1, c.archimedes}}) {
            ui.methodList->setCurrentIndex(method);
            ui.refreshButton->click();
            EXPECT_EQ(ui.estimatedTime->text(), time) << "method " << method;
        }
    }
}

// Where the rounding meets the rules, on the Archimedes run's figure.
TEST_F(EstimatesTest, TheTimeRoundsToTwoDigitsAtTheEdges)
{
    const std::pair<double, const char*> cases[] = {
        {0.5999, "menos de 0,01 minutos"},
        {0.6, "0,01 minutos"},
        {0.5999 * 10, "0,1 minutos"},  // 0,09998 rounds up a place
        {597.6, "10 minutos"},  // 9,96
        {5976, "100 minutos"},  // 99,6
        {7.2e9, "120000000 minutos"},
    };
    ui.methodList->setCurrentIndex(1);
    for (const auto& [seconds, time] : cases) {
        SCOPED_TRACE(seconds);
        fake.calculationTimes.archimedesRun = seconds;
        ui.refreshButton->click();
        EXPECT_EQ(ui.estimatedTime->text(), time);
    }
}

TEST_F(EstimatesTest, ChangingTheMethodChangesTheTime)
{
    fake.calculationTimes.leibnizPerDivision = 1e-2;
    placeCount("6001");
    ui.methodList->setCurrentIndex(0);
    EXPECT_EQ(ui.estimatedTime->text(), "1 minutos");
    ui.methodList->setCurrentIndex(1);
    EXPECT_EQ(ui.estimatedTime->text(), "(n/d) minutos");
    EXPECT_EQ(ui.estimatedSize->text(), "(n/d) Kb") << "a method change is no update of the size";
    EXPECT_EQ(fake.beeper.beeps, 0);
}

TEST_F(EstimatesTest, ACountThatIsNoNumberDoesNotKeepTheStartFromOpeningTheRun)
{
    ui.methodList->setCurrentIndex(0);
    ui.countBox->setText("abc");
    ASSERT_TRUE(blinking());
    QSignalSpy leibnizRuns(&window, &MainWindow::leibnizWindowRequested);
    for (int press = 0; press < 10; ++press)
        ui.startButton->click();
    ASSERT_EQ(leibnizRuns.count(), 1);
    EXPECT_EQ(leibnizRuns.front().front().toString(), "abc");
}

}  // namespace
}  // namespace tandrel::testing
