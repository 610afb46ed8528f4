// SPDX-License-Identifier: MIT
#include <QAccessible>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <csignal>
#include <memory>

#include "tests/support/leibniz_runs.h"
#include "tests/support/program_fixture.h"
#include "tests/windows/widget_text.h"
#include "toolkit/application/end_requests.h"
#include "toolkit/widgets/float_progress_bar.h"
#include "windows/leibniz/leibniz_window.h"
#include "windows/leibniz/ui_leibniz_window.h"
#include "windows/main/main_window.h"
#include "windows/main/ui_main_window.h"

namespace tandrel::testing {
namespace {

// Held back this long, a run lasts longer than any test waits for it.
constexpr std::chrono::milliseconds kLongHold(30'000);

class LeibnizWindowTest : public ProgramTest {
protected:
    // Opens the Leibniz window for a count as the main window hands it over.
    Ui::LeibnizWindow& open(const QString& count)
    {
        window = &program.showLeibnizWindow(count);
        return window->ui();
    }
    void tick(int times)
    {
        for (int i = 0; i < times; ++i)
            window->onCountdownTick();
    }
    // The count-down and the whole run.
    Ui::LeibnizWindow& run(const QString& count)
    {
        Ui::LeibnizWindow& ui = open(count);
        EXPECT_TRUE(runToItsEnd(*window));
        return ui;
    }
    std::string resultFile() const { return fileBytes(fake.drives.path() / "C" / "tandrel1.txt"); }

    LeibnizWindow* window = nullptr;
};

TEST_F(LeibnizWindowTest, OpensInItsDesignedState)
{
    Ui::LeibnizWindow& ui = open("6");
    const std::pair<const char*, const char*> texts[] = {
        {"statusLabel", "Estado:"},
        {"statusBox", "Preparando el cálculo..."},
        {"stepLabel", "Iteraciones calculadas:"},
        {"stepBox", "n/d decimales de n/d"},
        {"approximationLabel", "Aproximación de Pi:"},
        {"approximationBox", "n/d"},
        {"estimateLabel", "Duración estimada:"},
        {"estimateBox", "n/d"},
        {"elapsedLabel", "Tiempo transcurrido:"},
        {"elapsedBox", "n/d"},
        {"remainingLabel", "Tiempo restante:"},
        {"remainingBox", "n/d"},
        {"progressLabel", "Progreso gráfico:"},
        {"warningLabel", "POR FAVOR, NO ABORTE EL PROCESO..."},
        {"cancelButton", "Cancelar"},
        {"exitButton", "Salir"},
    };
    for (const auto& [name, text] : texts) {
        SCOPED_TRACE(name);
        auto* control = window->findChild<QWidget*>(name);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(widgetText(control), QString(text));
    }
    EXPECT_EQ(window->windowTitle(), "Calculando decimales de PI - Algoritmo de Gottfried von Leibniz");
    EXPECT_EQ(window->size(), QSize(8715 / 15, 5895 / 15));
    EXPECT_EQ(window->font().pointSizeF(), 9.75);
    EXPECT_EQ(geometryInTwips(ui.progressBar), QRect(1440, 4320, 7215, 495));
    EXPECT_EQ(geometryInTwips(ui.exitButton), QRect(7200, 5280, 1455, 495));
    EXPECT_TRUE(ui.runButton->isHidden());
    EXPECT_TRUE(ui.statusBox->isReadOnly());
    EXPECT_EQ(ui.progressBar->value(), 0.0f);
}

TEST_F(LeibnizWindowTest, EveryControlHasAnAccessibleName)
{
    open("6");
    EXPECT_EQ(controlsWithoutAccessibleName(*window), std::vector<std::string>());
}

TEST_F(LeibnizWindowTest, TakesTheCountAsTypedAndClosesTheMainWindow)
{
    const QPointer<MainWindow> main(&program.showMainWindow());
    open(" 3.000 ");
    settle();
    EXPECT_TRUE(main.isNull());
    ASSERT_TRUE(runToItsEnd(*window));
    EXPECT_EQ(window->ui().stepBox->text(), "3000 decimales de  3.000 ");
}

TEST_F(LeibnizWindowTest, CountsDownFourFifthsThenRunsAtTheFifthTick)
{
    Ui::LeibnizWindow& ui = open("1000");
    for (int t = 1; t <= 4; ++t) {
        tick(1);
        EXPECT_EQ(ui.progressBar->maximum(), 5.0f);
        EXPECT_EQ(ui.progressBar->value(), static_cast<float>(t));
        EXPECT_EQ(ui.stepBox->text(), "n/d decimales de n/d");
    }
    EXPECT_TRUE(resultFile().empty());
    tick(1);
    ASSERT_TRUE(waitForTheRun(*window));
    EXPECT_EQ(ui.progressBar->maximum(), 1000.0f);
    EXPECT_EQ(ui.progressBar->value(), 1000.0f);
    EXPECT_EQ(ui.statusBox->text(), "Calculando decimales de Pi...");
    EXPECT_EQ(ui.stepBox->text(), "1000 decimales de 1000");
    EXPECT_EQ(ui.approximationBox->text(), "3,14059265383979");
    EXPECT_EQ(resultFile(),
              "Final del calculo. Resultado final: 0,785148163459949\r\nPi =  3,14059265383979 \r\n");
}

// The hidden run button is the fifth tick's: clicked during the countdown, by a
// program that finds it, it starts nothing, and the countdown goes on to its run.
TEST_F(LeibnizWindowTest, OnlyTheFifthTickStartsTheRun)
{
    Ui::LeibnizWindow& ui = open("1000");
    tick(2);
    ui.runButton->click();
    EXPECT_FALSE(window->isRunning());
    EXPECT_EQ(ui.statusBox->text(), "Preparando el cálculo...");
    EXPECT_TRUE(ui.exitButton->isEnabled());
    tick(2);
    EXPECT_EQ(ui.progressBar->value(), 4.0f) << "the countdown is the bar's still";
    tick(1);
    ASSERT_TRUE(waitForTheRun(*window));
    EXPECT_EQ(ui.stepBox->text(), "1000 decimales de 1000");
}

TEST_F(LeibnizWindowTest, EndsWithOnlyTheExitButtonEnabled)
{
    Ui::LeibnizWindow& ui = run("10");
    EXPECT_FALSE(ui.cancelButton->isEnabled());
    EXPECT_EQ(ui.cancelButton->text(), "Terminado...");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(ui.cancelButton)->text(QAccessible::Name),
              QStringLiteral("Terminado..."))
        << "a screen reader says what the button shows";
    EXPECT_TRUE(ui.exitButton->isEnabled());
}

TEST_F(LeibnizWindowTest, ACountBelowOneThousandKeepsTheInitialTextsAndTheBarAtFour)
{
    Ui::LeibnizWindow& ui = run("999");
    EXPECT_EQ(ui.stepBox->text(), "n/d decimales de n/d");
    EXPECT_EQ(ui.approximationBox->text(), "n/d");
    EXPECT_EQ(ui.progressBar->maximum(), 999.0f);
    EXPECT_EQ(ui.progressBar->value(), 4.0f);
}

// A count below the countdown's 4 is still the bar's maximum: the bar is then full.
struct SmallCountCase {
    const char* count;
    float value;
};

void PrintTo(const SmallCountCase& c, std::ostream* out)
{
    *out << c.count;
}

class LeibnizBarOfASmallCount : public LeibnizWindowTest,
                                public ::testing::WithParamInterface<SmallCountCase> {};

TEST_P(LeibnizBarOfASmallCount, TakesTheCountAsItsMaximum)
{
    Ui::LeibnizWindow& ui = run(GetParam().count);
    EXPECT_EQ(ui.progressBar->maximum(), std::stof(GetParam().count));
    EXPECT_EQ(ui.progressBar->value(), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Counts, LeibnizBarOfASmallCount,
                         ::testing::Values(SmallCountCase{"1", 1}, SmallCountCase{"2", 2},
                                           SmallCountCase{"3", 3}, SmallCountCase{"4", 4}),
                         [](const auto& info) { return std::string("count_") + info.param.count; });

TEST_F(LeibnizWindowTest, TheBarRefusesAMaximumOfZero)
{
    Ui::LeibnizWindow& ui = run("0");
    EXPECT_EQ(ui.progressBar->maximum(), 5.0f);
    EXPECT_EQ(ui.progressBar->value(), 4.0f);
    EXPECT_EQ(ui.cancelButton->text(), "Terminado...");
}

TEST_F(LeibnizWindowTest, CheckpointsWithinTheFirstSecondShowZeroDurations)
{
    Ui::LeibnizWindow& ui = run("100000");
    const QString zero = "0 horas,  0 minutos,  0 segundos";
    EXPECT_EQ(ui.estimateBox->text(), zero);
    EXPECT_EQ(ui.elapsedBox->text(), zero);
    EXPECT_EQ(ui.remainingBox->text(), zero);
    EXPECT_EQ(ui.stepBox->text(), "100000 decimales de 100000");
    EXPECT_EQ(ui.approximationBox->text(), "3,14158265358972");
}

TEST_F(LeibnizWindowTest, TheLastCheckpointCanShowARoundingResidue)
{
    fake.pacer.due = false;
    fake.clock.script = {0};
    fake.clock.now = 7;
    Ui::LeibnizWindow& ui = run("100000");
    EXPECT_EQ(ui.estimateBox->text(), "0 horas,  0 minutos,  7 segundos");
    EXPECT_EQ(ui.elapsedBox->text(), "0 horas,  0 minutos,  7 segundos");
    EXPECT_EQ(ui.remainingBox->text(), "0 horas,  0 minutos,  -8,88178419700125E-16 segundos");
}

// A run where no frame is ever due: only the last checkpoint is drawn. A count that is
// no multiple of a thousand ends between two checkpoints, the last one before it.
struct LastCheckpoint {
    const char* count;
    const char* steps;
};

void PrintTo(const LastCheckpoint& c, std::ostream* out)
{
    *out << c.count;
}

class LastCheckpointTest : public LeibnizWindowTest, public ::testing::WithParamInterface<LastCheckpoint> {};

TEST_P(LastCheckpointTest, StaysOnScreenWithoutAFrameDue)
{
    fake.pacer.due = false;
    Ui::LeibnizWindow& ui = run(GetParam().count);
    EXPECT_EQ(ui.stepBox->text(), QString(GetParam().steps));
    EXPECT_EQ(ui.approximationBox->text(), "3,14158265358972");
    EXPECT_EQ(ui.progressBar->value(), 100000.0f);
}

INSTANTIATE_TEST_SUITE_P(Counts, LastCheckpointTest,
                         ::testing::Values(LastCheckpoint{"100000", "100000 decimales de 100000"},
                                           LastCheckpoint{"100500", "100000 decimales de 100500"}),
                         [](const auto& info) { return std::string(info.param.count); });

// Counts that took years, or for ever, one term after the other: the run ends on its last
// checkpoint, shown in full, and writes the result as adding the terms in order gives it,
// past 64 bits too. A count beyond single precision leaves the bar as the countdown left it.
struct FarCount {
    const char* count;
    std::string steps;
    float maximum;
    float value;
};

void PrintTo(const FarCount& c, std::ostream* out)
{
    *out << c.count;
}

class FarCountTest : public LeibnizWindowTest, public ::testing::WithParamInterface<FarCount> {};

TEST_P(FarCountTest, EndsOnItsLastCheckpointWithItsResult)
{
    const FarCount& c = GetParam();
    Ui::LeibnizWindow& ui = run(c.count);
    EXPECT_EQ(ui.stepBox->text().toStdString(), c.steps + " decimales de " + c.count);
    EXPECT_EQ(ui.approximationBox->text(), "3,14159265358847");
    EXPECT_EQ(ui.progressBar->maximum(), c.maximum);
    EXPECT_EQ(ui.progressBar->value(), c.value);
    EXPECT_EQ(ui.cancelButton->text(), "Terminado...");
    EXPECT_EQ(resultFile(),
              "Final del calculo. Resultado final: 0,785398163397118\r\nPi =  3,14159265358847 \r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Counts, FarCountTest,
    ::testing::Values(FarCount{"1E17", "100000000000000000", 1e17f, 1e17f},
                      FarCount{"1E20", "100000000000000000000", 1e20f, 1e20f},
                      FarCount{"1E300", StepNumber::lastOf(1e300).checkpointAtOrBelow().text(), 5.0f, 4.0f}),
    [](const auto& info) { return std::string(info.param.count).substr(2) + "_terms"; });

TEST_F(LeibnizWindowTest, ACountThatIsNotANumberIsShownAsInvalid)
{
    Ui::LeibnizWindow& ui = run("abc");
    EXPECT_EQ(ui.statusBox->text(),
              "No se ha calculado nada: el número de iteraciones no es válido («abc»).");
    EXPECT_EQ(ui.stepBox->text(), "n/d decimales de n/d");
    EXPECT_EQ(ui.cancelButton->text(), "Terminado...");
    EXPECT_TRUE(ui.exitButton->isEnabled());
    EXPECT_TRUE(fake.messages.shown.empty());
}

TEST_F(LeibnizWindowTest, AResultFileThatCannotBeWrittenIsReportedAtTheEnd)
{
    writeFile(fake.drives.path() / "C", "a file, not a drive folder");
    Ui::LeibnizWindow& ui = run("2000");
    EXPECT_EQ(ui.stepBox->text(), "2000 decimales de 2000");
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    const ShownMessage& error = fake.messages.shown.front();
    EXPECT_EQ(error.title, "Error");
    EXPECT_EQ(error.style, (MessageBoxStyle{MessageBoxButtons::Ok, MessageBoxIcon::Critical}));
    EXPECT_TRUE(error.prompt.contains("C:\\tandrel1.txt"));
    EXPECT_TRUE(
        error.prompt.contains(QString::fromStdString((fake.drives.path() / "C" / "tandrel1.txt").string())));
}

TEST_F(LeibnizWindowTest, NoToTheExitQuestionChangesNothing)
{
    run("10");
    fake.messages.answers = {MessageBoxAnswer::No};
    window->ui().exitButton->click();
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    EXPECT_EQ(fake.messages.shown[0].prompt, "¿Está seguro de que desea salir?");
    EXPECT_EQ(fake.messages.shown[0].title, "Pregunta");
    EXPECT_EQ(fake.messages.shown[0].style,
              (MessageBoxStyle{MessageBoxButtons::YesNo, MessageBoxIcon::Question}));
    EXPECT_FALSE(program.hasEnded());
}

TEST_F(LeibnizWindowTest, YesEndsTheProgramWithTheResultInItsFile)
{
    run("1");
    fake.messages.answers = {MessageBoxAnswer::Yes};
    window->ui().exitButton->click();
    EXPECT_TRUE(program.hasEnded());
    EXPECT_EQ(fake.files.openCount(), 0u);
    EXPECT_EQ(resultFile(), "Final del calculo. Resultado final: 1\r\nPi =  4 \r\n");
}

TEST_F(LeibnizWindowTest, ClosingTheOnlyWindowEndsTheProgram)
{
    run("10");
    settle();
    window->close();
    settle();
    EXPECT_TRUE(program.hasEnded());
}

// A run held back to last some seconds, with an earlier result in place, that something
// interrupts at its third display frame, the event loop running as in the program.
class InterruptedRunTest : public LeibnizWindowTest {
protected:
    InterruptedRunTest()
    {
        std::filesystem::create_directories(fake.drives.path() / "C");
        writeFile(fake.drives.path() / "C" / "tandrel1.txt", "el resultado anterior\r\n");
        fake.leibniz.hold = kLongHold;
    }
    void runUntilTheThirdFrame(const std::function<void()>& interrupt)
    {
        leibniz = &program.showLeibnizWindow("1E17");
        window = leibniz;
        fake.pacer.onAsked = [this, interrupt] {
            if (fake.pacer.asked == 3)
                interrupt();
        };
        tick(5);
        EXPECT_TRUE(QTest::qWaitFor([this] { return program.hasEnded(); }, 10'000));
    }
    void expectTheEarlierResultAndNothingElse()
    {
        EXPECT_EQ(resultFile(), "el resultado anterior\r\n");
        EXPECT_EQ(namesIn(fake.drives.path() / "C"), std::vector<std::string>{"tandrel1.txt"});
        EXPECT_LE(fake.pacer.asked, 5) << "the program ended within a frame or two of the interruption";
        EXPECT_TRUE(fake.messages.shown.empty());
        settle();
        EXPECT_TRUE(leibniz.isNull());
    }

    QPointer<LeibnizWindow> leibniz;
};

TEST_F(InterruptedRunTest, ACloseRequestStopsTheRunAndEndsTheProgram)
{
    runUntilTheThirdFrame([this] { EXPECT_FALSE(leibniz->close()) << "it goes with the program"; });
    expectTheEarlierResultAndNothingElse();
}

TEST_F(InterruptedRunTest, ASignalToEndStopsTheRunAndEndsTheProgram)
{
    EndRequests endRequests;
    QObject::connect(&endRequests, &EndRequests::requested, &program, &Program::end);
    runUntilTheThirdFrame([] { std::raise(SIGTERM); });
    expectTheEarlierResultAndNothingElse();
}

// Between frames the run is no concern of the event loop's: timers, repaints and the
// window's checkpoints come as they would in an idle window.
TEST_F(LeibnizWindowTest, ItsEventLoopGoesOnDuringTheRun)
{
    fake.leibniz.hold = kLongHold;
    open("1E17");
    int ticksDuringTheRun = 0;
    QTimer other;
    QObject::connect(&other, &QTimer::timeout, [&] { ticksDuringTheRun += window->isRunning() ? 1 : 0; });
    other.start(1);
    tick(5);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticksDuringTheRun >= 20 && fake.pacer.asked >= 3; }, 10'000));
    EXPECT_TRUE(window->isRunning());
    EXPECT_FALSE(window->ui().exitButton->isEnabled());
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->ui().stepBox->text().endsWith(" decimales de 1E17"); }))
        << "a frame shows the checkpoint it asked for";
    program.end();
}

// A click on a button the run keeps disabled is dropped, not kept for the run's end: a
// click on the grey "Salir" brings no question when the run is over. The hidden run
// button starts no second run either (a second start of the run's thread would abort).
TEST_F(LeibnizWindowTest, ClicksOnItsDisabledButtonsDuringTheRunAreDropped)
{
    // Held back to last a second.
    fake.leibniz.hold = std::chrono::milliseconds(1000);
    Ui::LeibnizWindow& ui = open("4503599827370496");
    bool clicked = false;
    fake.pacer.onAsked = [&] {
        if (clicked || !window->isRunning())
            return;
        clicked = true;
        QTest::mouseClick(ui.exitButton, Qt::LeftButton);
        QTest::mouseClick(ui.cancelButton, Qt::LeftButton);
        ui.runButton->click();
    };
    ASSERT_TRUE(runToItsEnd(*window));
    EXPECT_TRUE(clicked) << "the run lasted a frame at least";
    EXPECT_TRUE(fake.messages.shown.empty()) << "no question comes of the click during the run";
    EXPECT_TRUE(ui.exitButton->isEnabled());
    EXPECT_EQ(ui.stepBox->text(), "4503599827370000 decimales de 4503599827370496");
}

// The window can go with its run going on: the run stops first, and writes nothing.
TEST_F(LeibnizWindowTest, AWindowDestroyedDuringItsRunStopsTheRunFirst)
{
    std::filesystem::create_directories(fake.drives.path() / "C");
    writeFile(fake.drives.path() / "C" / "tandrel1.txt", "el resultado anterior\r\n");
    fake.leibniz.hold = kLongHold;
    auto alone = std::make_unique<LeibnizWindow>(Edition::full(), QStringLiteral("1E17"), fake.leibniz,
                                                 fake.clock, fake.pacer, fake.files, fake.messages);
    for (int t = 0; t < 5; ++t)
        alone->onCountdownTick();
    EXPECT_TRUE(QTest::qWaitFor([&] { return fake.pacer.asked >= 2; }, 10'000));
    alone.reset();
    fake.files.closeAll();
    settle();
    EXPECT_EQ(resultFile(), "el resultado anterior\r\n");
    EXPECT_EQ(namesIn(fake.drives.path() / "C"), std::vector<std::string>{"tandrel1.txt"});
}

}  // namespace
}  // namespace tandrel::testing
