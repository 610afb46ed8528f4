// SPDX-License-Identifier: MIT
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "tests/support/program_fixture.h"
#include "tests/windows/widget_text.h"
#include "toolkit/widgets/float_progress_bar.h"
#include "toolkit/widgets/twips.h"
#include "windows/archimedes/archimedes_window.h"
#include "windows/archimedes/ui_archimedes_window.h"

namespace tandrel::testing {
namespace {

// Drives a window that divides out the decimals of two bounds of Pi, adds them and writes digits
// and sum to files, then checks what its controls, files and messages hold. Tests call the timer's
// slot by hand: the fourth call does the whole run before it returns, so the checks can follow
// directly. The clock, repaint pacer, files and message boxes are fakes that a test scripts before
// ticking and reads afterwards. The last test goes through the program instead, where closing the
// window destroys it and showing it again begins from nothing.
const QString kCaption = QStringLiteral("Calculando decimales de Pi - Fórmula de Arquímedes");
const QString kAddingCaption = kCaption + QStringLiteral(" (Sumando resultados)");
const QString kQuestion = QStringLiteral("Ha habido un error. Seguimos?");

// Counts the paint events a widget receives.
class PaintCounter final : public QObject {
public:
    int paints = 0;

protected:
    // Returning false lets the event go on to the widget, so counting does not stop it from
    // painting.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// The window on its own, on the fakes, shown as the program shows it.
class ArchimedesWindowTest : public ::testing::Test {
protected:
    ArchimedesWindowTest() { window->show(); }

    FakeServices fake;
    // Built from the fakes, which therefore have to be declared before it: members are built in
    // order and destroyed in reverse, so the fakes outlive the window.
    ArchimedesWindow own{Edition::full(), fake.clock, fake.pacer, fake.files, fake.messages};
    ArchimedesWindow* window = &own;
    Ui::ArchimedesWindow* ui = &window->ui();

    // Calls the slot directly instead of waiting for the timer, whose interval is a second. Ticks
    // add up over calls: tick(3) and then tick(1) reaches the fourth.
    void tick(int times)
    {
        for (int i = 0; i < times; ++i)
            window->onStartTimerTick();
    }
    // A drive is a folder named after its letter, so a file on E: is looked for in the folder E
    // under the drives' path.
    std::filesystem::path onDriveE(const char* name) const { return fake.drives.path() / "E" / name; }
    std::string digitFile() const { return fileBytes(onDriveE("tandrel_num_b.txt")); }
    std::string sumFile() const { return fileBytes(onDriveE("zz_sumadepi.txt")); }
    // Puts a plain file where the drive's folder would be, so nothing can be made under it. Call
    // it before the run, which otherwise makes the folder itself.
    void withoutDriveE() const { writeFile(fake.drives.path() / "E", "not a drive folder"); }
    QStringList column() const
    {
        return {ui->topDigit->text(), ui->bottomDigit->text(), ui->sumDigit->text(), ui->carryDigit->text()};
    }
};

// The rectangle is relative to the control's parent: topDigit at 360, 240 is measured from
// additionFrame's corner, not the window's.
struct ControlCase {
    const char* name;
    QString text;
    QRect twips;
    // Sized to its text: only the place is designed, the size comes from the font.
    bool sizedToText;
};

TEST_F(ArchimedesWindowTest, OpensInItsDesignedState)
{
    const ControlCase controls[] = {
        {"stepLabel", "Decimales calculados:", {120, 120, 1590, 195}, true},
        {"stepBox", "", {1800, 120, 6255, 285}, false},
        {"progressLabel", "Progreso gráfico:", {120, 480, 1200, 195}, true},
        {"progressBar", "", {1440, 480, 6615, 255}, false},
        {"additionFrame", "Sumando...", {120, 840, 1815, 1095}, false},
        {"topDigit", "x", {360, 240, 75, 195}, true},
        {"plusSign", "+", {120, 400, 90, 195}, true},
        {"bottomDigit", "x", {360, 480, 75, 195}, true},
        {"sumDigit", "x", {360, 840, 75, 195}, true},
        {"carryFrame", "Llevadas", {720, 240, 975, 615}, false},
        {"carryDigit", "0", {120, 240, 135, 240}, true},
        {"extraInformationBox", "Mostrar información extra", {2040, 840, 2175, 255}, false},
        {"timeFrame", "Estimación de tiempo", {4320, 840, 2655, 1095}, false},
        {"startedLabel", "Iniciado a:", {120, 240, 855, 255}, false},
        {"startedBox", "", {960, 240, 1575, 285}, false},
        {"estimateLabel", "T. Estimado:", {120, 600, 975, 255}, false},
        {"estimateBox", "", {1080, 600, 1455, 285}, false},
        {"runButton", "", {720, 360, 975, 255}, false},
    };
    for (const ControlCase& c : controls) {
        SCOPED_TRACE(c.name);
        // findChild searches all descendants by object name, so controls inside the frames are
        // found too.
        auto* control = window->findChild<QWidget*>(c.name);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(widgetText(control), c.text);
        // Twips go fifteen to the pixel: a control designed at 120, 480 lies at pixel 8, 32.
        const QRect designed = twipsRect(c.twips.x(), c.twips.y(), c.twips.width(), c.twips.height());
        if (c.sizedToText) {
            EXPECT_EQ(control->pos(), designed.topLeft());
            // The width depends on the font in use, so the check is only that the text is not cut
            // off.
            EXPECT_GE(control->width(), control->fontMetrics().horizontalAdvance(c.text));
        } else {
            EXPECT_EQ(control->geometry(), designed);
        }
    }
    EXPECT_EQ(ui->topDigit->parentWidget(), ui->additionFrame);
    EXPECT_EQ(ui->carryDigit->parentWidget(), ui->carryFrame);
    EXPECT_EQ(ui->carryFrame->parentWidget(), ui->additionFrame);
    EXPECT_EQ(ui->startedBox->parentWidget(), ui->timeFrame);
    EXPECT_EQ(ui->sumRule->geometry(), QRect(twipsToPixels(240), twipsToPixels(720), twipsToPixels(240), 1));
    EXPECT_EQ(window->windowTitle(), kCaption);
    // 540 by 135 pixels. Equal minimum and maximum sizes, checked next, keep the user from
    // resizing the window.
    EXPECT_EQ(window->size(), QSize(8100 / 15, 2025 / 15));
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(ui->additionFrame->isHidden());
    EXPECT_TRUE(ui->runButton->isHidden());
    EXPECT_FALSE(ui->extraInformationBox->isChecked());
    EXPECT_FALSE(ui->stepBox->isReadOnly());
    EXPECT_TRUE(ui->startedBox->isReadOnly());
    EXPECT_TRUE(ui->estimateBox->isReadOnly());
    EXPECT_TRUE(ui->sumDigit->alignment() & Qt::AlignRight);
    EXPECT_TRUE(ui->carryDigit->font().bold());
    EXPECT_EQ(ui->carryDigit->font().pointSizeF(), 9.75);
    EXPECT_EQ(ui->progressBar->value(), 0.0f);
    // Found by its object name. It is already running, so in the program the fourth tick falls
    // about four seconds after opening.
    auto* timer = window->findChild<QTimer*>("startTimer");
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 1000);
    EXPECT_TRUE(timer->isActive());
    EXPECT_TRUE(window->values().upperBoundDigits.empty());
    EXPECT_TRUE(window->values().lowerBoundDigits.empty());
}

// The hidden run button is the fourth tick's: clicked before it, or once the run has
// been made, it starts nothing.
TEST_F(ArchimedesWindowTest, OnlyTheFourthTickRunsAndOnlyOnce)
{
    tick(2);
    // click() works on a hidden button as long as it is enabled, so the window has to refuse the
    // run itself.
    ui->runButton->click();
    EXPECT_EQ(ui->stepBox->text(), "");
    EXPECT_TRUE(digitFile().empty());
    // Makes four ticks in all: the early click has neither used up the run nor moved the count.
    tick(2);
    EXPECT_EQ(ui->stepBox->text(), "10000");
    // A marker: another run would write its step counts over it, ending on 10000.
    ui->stepBox->setText(QStringLiteral("mirado"));
    ui->runButton->click();
    tick(1);
    EXPECT_EQ(ui->stepBox->text(), "mirado") << "no second run";
}

TEST_F(ArchimedesWindowTest, EveryControlHasAnAccessibleName)
{
    // Comparing with an empty list, rather than testing for emptiness, makes a failure print the
    // controls that lack a name.
    EXPECT_EQ(controlsWithoutAccessibleName(*window), std::vector<std::string>());
}

TEST_F(ArchimedesWindowTest, RunsAtTheFourthTickAndOnlyThen)
{
    tick(3);
    EXPECT_EQ(ui->stepBox->text(), "");
    EXPECT_EQ(ui->startedBox->text(), "");
    // The run makes the drive's folder, so its absence shows that nothing has been written yet.
    EXPECT_FALSE(std::filesystem::exists(fake.drives.path() / "E"));

    tick(1);
    EXPECT_EQ(ui->stepBox->text(), "10000");
    EXPECT_EQ(ui->startedBox->text(), "10:20:30");
    // The fake clock stands still here: the first thousand steps take 0 seconds, and ten times
    // that is 0.
    EXPECT_EQ(ui->estimateBox->text(), "0");
    EXPECT_EQ(window->windowTitle(), kAddingCaption);
    EXPECT_FALSE(ui->additionFrame->isHidden());
    // The addition sets a new range of 10001, the number of digits, where the division had 10000.
    // The value ends one short of it.
    EXPECT_EQ(ui->progressBar->maximum(), 10001.0f);
    EXPECT_EQ(ui->progressBar->value(), 10000.0f);
    EXPECT_EQ(column(), QStringList({"x", "x", "x", "0"})) << "no column is shown without extra information";
    EXPECT_EQ(window->values().steps, 10000);
    // One digit comes before the steps and each step adds one: 1 + 10000.
    EXPECT_EQ(window->values().lowerBoundDigits.size(), 10001u);
    EXPECT_EQ(digitFile().size(), 10012u);
    // The bounds are 22/7 = 3,142857... and 223/71 = 3,140845..., which add up to 6,2837022132...
    // The file has a decimal comma.
    EXPECT_EQ(sumFile().substr(0, 12), "6,2837022132");
    EXPECT_TRUE(fake.messages.shown.empty());

    // Later ticks only count.
    std::filesystem::remove_all(fake.drives.path() / "E");
    // With the folder gone, a write by a later tick would show by making it again.
    tick(5);
    EXPECT_FALSE(std::filesystem::exists(fake.drives.path() / "E"));
    EXPECT_EQ(window->windowTitle(), kAddingCaption);
}

struct EstimateCase {
    const char* name;
    std::int64_t divisionStart;
    std::int64_t firstThousand;
    const char* shown;
};

class ArchimedesWindowEstimates : public ArchimedesWindowTest,
                                  public ::testing::WithParamInterface<EstimateCase> {};

TEST_P(ArchimedesWindowEstimates, AreTenTimesTheSecondsOfTheFirstThousandSteps)
{
    // Read in this order: the division's start, then the thousandth step. With 100 and 107 the
    // first thousand of 10000 steps took 7 seconds, so the box shows 7 × 10 = 70. A later estimate
    // from the reading below would show 500 instead.
    fake.clock.script = {GetParam().divisionStart, GetParam().firstThousand};
    // Were the estimate made again at a later step, it would read this.
    fake.clock.now = GetParam().divisionStart + 50;
    tick(4);
    EXPECT_EQ(ui->estimateBox->text(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, ArchimedesWindowEstimates,
                         ::testing::Values(EstimateCase{"within_the_same_second", 100, 100, "0"},
                                           EstimateCase{"one_second", 100, 101, "10"},
                                           EstimateCase{"seven_seconds", 100, 107, "70"}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ArchimedesWindowTest, WithExtraInformationTheWindowEndsOnTheLastColumn)
{
    ui->extraInformationBox->setChecked(true);
    // No frame falls due during the run, yet the labels must hold the last column when it ends.
    fake.pacer.due = false;
    tick(4);
    // 4 + 4 with nothing carried in is 8, and nothing is carried on.
    EXPECT_EQ(column(), QStringList({"4", "4", "8", "0"}));
    // The labels opened with an x or a 0 in them; they have to be wide enough for the digits put
    // in since.
    for (QLabel* label : {ui->topDigit, ui->bottomDigit, ui->sumDigit, ui->carryDigit})
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
}

TEST_F(ArchimedesWindowTest, TheBoxIsAskedAtEveryColumn)
{
    ui->extraInformationBox->setChecked(true);
    // Ten repaints of the long division, then one per column: unticked after column 5500.
    fake.pacer.onAsked = [this] {
        if (fake.pacer.asked == 10 + 5500)
            ui->extraInformationBox->setChecked(false);
    };
    tick(4);
    // 8 + 1 and a carried 1 make 10: 0 is written and 1 carried on.
    EXPECT_EQ(column(), QStringList({"8", "1", "0", "1"})) << "the column of k = 5000 stays";
}

TEST_F(ArchimedesWindowTest, TheStepBoxFollowsTheLongDivisionOnly)
{
    QStringList shown;
    // Notes the box each time the pacer is asked, which catches texts that later steps overwrite.
    fake.pacer.onAsked = [&] { shown.push_back(ui->stepBox->text()); };
    tick(4);
    // Asserted, since the loop below indexes the list.
    ASSERT_EQ(shown.size(), 10 + 10001);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(shown[i], QString::number(1000 * (i + 1)));
    EXPECT_EQ(shown.count("10000"), 1 + 10001) << "the addition leaves it at 10000";
}

TEST_F(ArchimedesWindowTest, RepaintsAtMostWhenAFrameIsDueAndOnceAtTheEnd)
{
    // An unexposed window gets no paint events, and waiting here keeps its first painting out of
    // the count.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    PaintCounter counter;
    window->installEventFilter(&counter);
    // A frame is due at every thousandth repaint of the run; the last ones are owed.
    fake.pacer.due = false;
    // Of 10011 questions, those numbered 1000, 2000 and so on up to 10000 find a frame due, which
    // makes ten paints. The eleven after the last of them are covered by the one repaint at the
    // end.
    fake.pacer.onAsked = [this] { fake.pacer.due = fake.pacer.asked % 1000 == 0; };
    tick(4);
    window->removeEventFilter(&counter);
    EXPECT_EQ(fake.pacer.asked, 10 + 10001);
    EXPECT_EQ(counter.paints, 10 + 1);
}

TEST_F(ArchimedesWindowTest, ClosesAFileAnotherRunLeftOpen)
{
    const auto leftOpen = fake.files.open("C:\\tandrel1.txt");
    ASSERT_TRUE(leftOpen);
    tick(4);
    // The run has closed the file behind this handle, so writing through it fails. The two files
    // still open are the run's own.
    EXPECT_FALSE(fake.files.writeLine(*leftOpen, "too late"));
    EXPECT_EQ(fake.files.openCount(), 2u);
}

TEST_F(ArchimedesWindowTest, WithoutDriveENoAtTheFirstQuestionLeavesTheWindowAsItWas)
{
    withoutDriveE();
    // One answer is enough, as No ends the run at its first question.
    fake.messages.answers = {MessageBoxAnswer::No};
    tick(4);
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    const ShownMessage& question = fake.messages.shown.front();
    EXPECT_EQ(question.prompt, kQuestion);
    EXPECT_EQ(question.style, (MessageBoxStyle{MessageBoxButtons::YesNo}));
    EXPECT_EQ(question.title, "") << "the program's title";
    EXPECT_EQ(ui->stepBox->text(), "");
    EXPECT_EQ(ui->startedBox->text(), "10:20:30");
    // Still the division's range and not the addition's 10001: the sum was never begun, though the
    // bar stands full.
    EXPECT_EQ(ui->progressBar->maximum(), 10000.0f);
    EXPECT_EQ(ui->progressBar->value(), 10000.0f);
    EXPECT_EQ(window->windowTitle(), kCaption);
    EXPECT_TRUE(ui->additionFrame->isHidden());
    // The digit that comes before the first step.
    EXPECT_EQ(window->values().lowerBoundDigits, "1");
}

TEST_F(ArchimedesWindowTest, WithoutDriveEYesEveryTimeEndsWithTheDigitsAndTellsBothFilesAreLost)
{
    withoutDriveE();
    // A default instead of a list, since the question comes back at each of the 10000 steps.
    fake.messages.defaultAnswer = MessageBoxAnswer::Yes;
    ui->extraInformationBox->setChecked(true);
    tick(4);
    // One question for each step, then one message for each file. That order is why the files'
    // messages are read at 10000 and 10001 below.
    ASSERT_EQ(fake.messages.shown.size(), 10000u + 2);
    EXPECT_EQ(std::count_if(fake.messages.shown.begin(), fake.messages.shown.end(),
                            [](const ShownMessage& m) { return m.prompt == kQuestion; }),
              10000);
    const ShownMessage& digits = fake.messages.shown[10000];
    const ShownMessage& sum = fake.messages.shown[10001];
    EXPECT_TRUE(digits.prompt.contains("E:\\tandrel_num_b.txt")) << digits.prompt.toStdString();
    EXPECT_TRUE(sum.prompt.contains("E:\\zz_sumadepi.txt")) << sum.prompt.toStdString();
    EXPECT_EQ(sum.title, "Error");
    // 223/71 is 3 + 10/71, whose decimals repeat after 35 places; these are one whole period.
    EXPECT_EQ(window->values().lowerBoundDigits.substr(0, 35), "14084507042253521126760563380281690");
    EXPECT_EQ(window->values().lowerBoundDigits.size(), 10001u);
    EXPECT_EQ(ui->stepBox->text(), "10000");
    EXPECT_EQ(window->windowTitle(), kAddingCaption);
    EXPECT_EQ(column(), QStringList({"4", "4", "8", "0"}));
}

TEST_F(ArchimedesWindowTest, ASumFileThatCannotBeWrittenIsReportedWithItsPath)
{
    // A folder under the file's own name keeps the file from being opened, while the rest of the
    // drive stays writable.
    std::filesystem::create_directories(onDriveE("zz_sumadepi.txt"));
    tick(4);
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    const ShownMessage& error = fake.messages.shown.front();
    EXPECT_EQ(error.title, "Error");
    EXPECT_EQ(error.style, (MessageBoxStyle{MessageBoxButtons::Ok, MessageBoxIcon::Critical}));
    EXPECT_TRUE(error.prompt.contains("E:\\zz_sumadepi.txt"));
    // The message names the file twice: by its drive letter and by the real path behind it.
    EXPECT_TRUE(error.prompt.contains(QString::fromStdString(onDriveE("zz_sumadepi.txt").string())));
    EXPECT_EQ(digitFile().size(), 10012u);
}

class ArchimedesWindowInTheProgramTest : public ProgramTest {};

TEST_F(ArchimedesWindowInTheProgramTest, AClosedWindowGoesAndAShowingAfterItRunsAgain)
{
    // Keeps the program alive once the other window closes.
    program.showMainWindow();
    ArchimedesWindow* window = &program.showArchimedesWindow();
    for (int tick = 0; tick < 4; ++tick)
        window->onStartTimerTick();
    // Turns null when the window is destroyed, which the plain pointer cannot tell. That one must
    // not be used again until it is reassigned below.
    const QPointer<ArchimedesWindow> first(window);
    window->close();
    // The window is deleted after close() has returned, so pending events have to be handled
    // before the check.
    settle();
    EXPECT_TRUE(first.isNull());
    EXPECT_FALSE(program.hasEnded()) << "the main window is still there";
    EXPECT_EQ(fake.files.openCount(), 2u) << "closing the window leaves the files open";

    const std::filesystem::path driveE = fake.drives.path() / "E";
    // Removed so that the folder's absence after three ticks proves that the new window counts
    // from zero.
    std::filesystem::remove_all(driveE);
    window = &program.showArchimedesWindow();
    EXPECT_EQ(window->windowTitle(), kCaption);
    EXPECT_TRUE(window->values().lowerBoundDigits.empty());
    for (int tick = 0; tick < 3; ++tick)
        window->onStartTimerTick();
    EXPECT_FALSE(std::filesystem::exists(driveE));
    window->onStartTimerTick();
    EXPECT_EQ(window->ui().stepBox->text(), "10000");
    EXPECT_EQ(fileBytes(driveE / "zz_sumadepi.txt").size(), 10005u);
    // Digits left over from the first run would make it 20002.
    EXPECT_EQ(window->values().lowerBoundDigits.size(), 10001u) << "a new window starts from empty strings";
}

}  // namespace
}  // namespace tandrel::testing
