// SPDX-License-Identifier: MIT
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QXmlStreamReader>
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "charts/convergence_chart.h"
#include "charts/convergence_picture.h"
#include "engine/convergence.h"
#include "runtime/number_text.h"
#include "tests/support/leibniz_runs.h"
#include "tests/support/program_fixture.h"
#include "tests/support/temp_dir.h"
#include "windows/convergence/convergence_window.h"
#include "windows/convergence/ui_convergence_window.h"
#include "windows/leibniz/leibniz_window.h"
#include "windows/leibniz/ui_leibniz_window.h"

namespace tandrel::testing {
namespace {

const QString kConvergenceEntry = QStringLiteral("Ver la convergencia...");

QStringList entriesOf(QMenu& menu)
{
    QStringList entries;
    for (const QAction* action : menu.actions())
        if (!action->isSeparator())
            entries << action->text();
    return entries;
}

QAction* entry(QMenu& menu, const QString& text)
{
    for (QAction* action : menu.actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

class ApproximationMenuTest : public ProgramTest {
protected:
    LeibnizWindow& run(const QString& count)
    {
        LeibnizWindow& window = program.showLeibnizWindow(count);
        EXPECT_TRUE(runToItsEnd(window));
        return window;
    }
};

TEST_F(ApproximationMenuTest, OffersTheConvergenceOnlyOnceTheRunHasEnded)
{
    LeibnizWindow& window = program.showLeibnizWindow(QStringLiteral("2500"));
    for (int tick = 0; tick < 4; ++tick)
        window.onCountdownTick();
    const QStringList before = entriesOf(*window.approximationMenu());
    EXPECT_FALSE(before.isEmpty()) << "the box's own entries";
    EXPECT_FALSE(before.contains(kConvergenceEntry));
    window.onCountdownTick();
    ASSERT_TRUE(waitForTheRun(window));
    const std::unique_ptr<QMenu> after = window.approximationMenu();
    EXPECT_EQ(entriesOf(*after), before + QStringList{kConvergenceEntry});
}

TEST_F(ApproximationMenuTest, ItsEntryOpensTheChartOfTheRunsCountOverTheWindow)
{
    LeibnizWindow& window = run(QStringLiteral("2500,5"));
    window.show();
    // A right click, as the window system reports one.
    QLineEdit& box = *window.ui().approximationBox;
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(5, 5), box.mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(&box, &rightClick);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    entry(*menu, kConvergenceEntry)->trigger();
    menu->close();
    ConvergenceWindow* chart = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<ConvergenceWindow*>(top))
            chart = found;
    ASSERT_NE(chart, nullptr);
    EXPECT_TRUE(chart->isVisible());
    EXPECT_EQ(chart->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(chart->windowTitle(), QStringLiteral("Convergencia de la serie de Leibniz"));
    EXPECT_EQ(chart->convergence().count, 2500) << "the steps the run made";
    EXPECT_EQ(chart->convergence().table.back().terms, 2500);
}

// A run that made no step has nothing to draw.
TEST_F(ApproximationMenuTest, NoRunNoConvergence)
{
    for (const char* count : {"abc", "0", "-5", "0,5"}) {
        SCOPED_TRACE(count);
        LeibnizWindow& window = run(QString::fromLatin1(count));
        EXPECT_FALSE(entriesOf(*window.approximationMenu()).contains(kConvergenceEntry));
        window.close();
        settle();
    }
}

// Up to the command line's largest count, past 2^52 too, the chart of the run's count; a
// count past it has none.
TEST_F(ApproximationMenuTest, GoesAsFarAsTheCommandLine)
{
    LeibnizWindow& window = run(QStringLiteral("1E17"));
    {
        const std::unique_ptr<QMenu> menu = window.approximationMenu();
        ASSERT_NE(entry(*menu, kConvergenceEntry), nullptr);
        entry(*menu, kConvergenceEntry)->trigger();
    }
    ConvergenceWindow* chart = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<ConvergenceWindow*>(top))
            chart = found;
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->convergence().count, 100'000'000'000'000'000);
    chart->close();
    window.close();
    settle();
    for (const char* count : {"2305843009213694464", "1E20", "1E300"}) {
        SCOPED_TRACE(count);
        LeibnizWindow& far = run(QString::fromLatin1(count));
        EXPECT_FALSE(entriesOf(*far.approximationMenu()).contains(kConvergenceEntry));
        far.close();
        settle();
    }
}

class ConvergenceWindowTest : public ProgramTest {
protected:
    ConvergenceWindow& open(std::int64_t count)
    {
        window = &program.showConvergenceWindow(count);
        return *window;
    }
    void saveAs(const std::filesystem::path& path)
    {
        fake.saveDialog.choice = QString::fromStdString(path.string());
        window->ui().saveButton->click();
    }

    TempDir folder;
    ConvergenceWindow* window = nullptr;
};

TEST_F(ConvergenceWindowTest, OffersToSaveThePictureAsPngOrSvg)
{
    open(1000);
    window->ui().saveButton->click();
    EXPECT_EQ(fake.saveDialog.shown, 1);
    EXPECT_EQ(fake.saveDialog.suggestedName, QStringLiteral("convergencia-1000.png"));
    ASSERT_EQ(fake.saveDialog.types.size(), 2);
    EXPECT_EQ(fake.saveDialog.types[0].ending, QStringLiteral("png"));
    EXPECT_EQ(fake.saveDialog.types[1].ending, QStringLiteral("svg"));
    // Cancelled: nothing is written, nothing said.
    EXPECT_TRUE(fake.messages.shown.empty());
}

// What the chart draws, as text a reader reaches cell by cell: a row for each power of
// ten and the count, then the two bounds, beside the chart while the toggle is down.
TEST_F(ConvergenceWindowTest, TheValuesButtonShowsTheChartsValuesAsTextBesideIt)
{
    open(123456);
    window->show();
    QTableWidget& table = *window->ui().valuesTable;
    EXPECT_TRUE(table.isHidden());
    const int width = window->width();
    window->ui().valuesButton->click();
    EXPECT_TRUE(table.isVisible());
    EXPECT_GE(window->width(), width) << "the window makes room for it where the screen has room";
    EXPECT_LE(table.horizontalHeader()->length(), table.viewport()->width()) << "every column in view";

    std::vector<std::array<QString, 4>> expected;
    const auto text = [](const std::string& number) { return QString::fromStdString(number); };
    for (const LeibnizApproximation& line : window->convergence().table)
        expected.push_back({text(numberText(line.terms)), text(numberText(line.pi.value)),
                            text(numberText(line.pi.error)), QString::number(line.pi.correctDecimals)});
    for (const ArchimedesBound& bound : archimedesBounds())
        expected.push_back({QString::fromUtf8(bound.name.data(), static_cast<qsizetype>(bound.name.size())),
                            text(numberText(bound.pi.value)), text(numberText(bound.pi.error)),
                            QString::number(bound.pi.correctDecimals)});
    ASSERT_EQ(expected.front()[0], "10");
    ASSERT_EQ(expected[expected.size() - 3][0], "123456") << "the count's own row";

    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&table);
    ASSERT_EQ(accessible->role(), QAccessible::Table);
    EXPECT_EQ(accessible->text(QAccessible::Name), "Valores del gráfico");
    QAccessibleTableInterface* cells = accessible->tableInterface();
    ASSERT_NE(cells, nullptr);
    ASSERT_EQ(cells->rowCount(), static_cast<int>(expected.size()));
    ASSERT_EQ(cells->columnCount(), 4);
    EXPECT_EQ(cells->columnDescription(1), "4 × S_k");
    for (int row = 0; row < cells->rowCount(); ++row) {
        EXPECT_EQ(cells->rowDescription(row), expected[row][0]) << "each row read by its k";
        for (int column = 0; column < 4; ++column) {
            SCOPED_TRACE(row * 10 + column);
            EXPECT_EQ(cells->cellAt(row, column)->text(QAccessible::Name), expected[row][column]);
        }
    }
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(window->ui().chartView)
                     ->text(QAccessible::Description)
                     .isEmpty());

    window->ui().valuesButton->click();
    EXPECT_TRUE(table.isHidden());
    EXPECT_EQ(window->width(), width);
}

struct SavedCase {
    const char* name;
    const char* fileName;
    PictureFormat format;
};

class SavedPictures : public ConvergenceWindowTest, public ::testing::WithParamInterface<SavedCase> {};

TEST_P(SavedPictures, AreThePictureTheCommandLineWrites)
{
    open(1000);
    const std::filesystem::path path = folder.path() / GetParam().fileName;
    saveAs(path);
    EXPECT_TRUE(fake.messages.shown.empty());
    const QByteArray expected = convergencePicture(window->convergence(), GetParam().format);
    EXPECT_EQ(fileBytes(path), expected.toStdString());
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{GetParam().fileName});
}

INSTANTIATE_TEST_SUITE_P(Formats, SavedPictures,
                         ::testing::Values(SavedCase{"png", "chart.png", PictureFormat::Png},
                                           SavedCase{"svg", "chart.svg", PictureFormat::Svg},
                                           SavedCase{"capitals", "CHART.PNG", PictureFormat::Png}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConvergenceWindowTest, ANameOfAnotherKindIsRefusedWithAMessage)
{
    open(1000);
    saveAs(folder.path() / "chart.jpg");
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    EXPECT_TRUE(fake.messages.shown[0].prompt.contains(QStringLiteral(".png o en .svg")));
    EXPECT_EQ(fake.messages.shown[0].title, QStringLiteral("Error"));
    EXPECT_TRUE(namesIn(folder.path()).empty());
}

TEST_F(ConvergenceWindowTest, AFileThatCannotBeWrittenIsReported)
{
    open(1000);
    const std::filesystem::path path = folder.path() / "no such folder" / "chart.png";
    saveAs(path);
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    EXPECT_EQ(fake.messages.shown[0].prompt, QStringLiteral("No se ha podido guardar la imagen en %1.")
                                                 .arg(QString::fromStdString(path.string())));
    EXPECT_EQ(fake.messages.shown[0].style,
              (MessageBoxStyle{MessageBoxButtons::Ok, MessageBoxIcon::Critical}));
    EXPECT_TRUE(namesIn(folder.path()).empty());
}

TEST_F(ConvergenceWindowTest, CloseGoesBackToTheLeibnizWindow)
{
    program.showLeibnizWindow(QStringLiteral("1000"));
    open(1000);
    window->ui().closeButton->click();
    settle();
    EXPECT_FALSE(program.hasEnded());
}

TEST(ConvergencePictureTest, DrawsTheChartAtItsOwnSizeInEitherFormat)
{
    const std::optional<Convergence> convergence = leibnizConvergence(123457, kTestThreads);
    ASSERT_TRUE(convergence);
    const QImage png = QImage::fromData(convergencePicture(*convergence, PictureFormat::Png), "PNG");
    EXPECT_EQ(png.size(), kConvergenceChartSize);
    QXmlStreamReader svg(convergencePicture(*convergence, PictureFormat::Svg));
    ASSERT_TRUE(svg.readNextStartElement());
    EXPECT_EQ(svg.name(), QStringLiteral("svg"));
    EXPECT_EQ(svg.attributes().value(QStringLiteral("viewBox")), QStringLiteral("0 0 1200 750"));
    while (!svg.atEnd())
        svg.readNext();
    EXPECT_FALSE(svg.hasError()) << svg.errorString().toStdString();
}

// The axis of the terms ends at the first power of ten that is not below the count: a
// count that is a power of ten ends it, with no empty decade after it. Its labels are
// the powers of ten, each exponent a text of its own; the axis of the errors has only
// negative ones.
struct AxisEndCase {
    const char* name;
    std::int64_t count;
    QString lastExponent;
};

void PrintTo(const AxisEndCase& c, std::ostream* out)
{
    *out << c.name;
}

class TermsAxisEnds : public ::testing::TestWithParam<AxisEndCase> {};

TEST_P(TermsAxisEnds, AtTheFirstPowerOfTenNotBelowTheCount)
{
    const std::optional<Convergence> convergence = leibnizConvergence(GetParam().count, kTestThreads);
    ASSERT_TRUE(convergence);
    QXmlStreamReader svg(convergencePicture(*convergence, PictureFormat::Svg));
    double rightmost = -1;
    QString lastExponent;
    while (!svg.atEnd()) {
        if (svg.readNext() != QXmlStreamReader::StartElement || svg.name() != QStringLiteral("text"))
            continue;
        const double x = svg.attributes().value(QStringLiteral("x")).toDouble();
        const QString text = svg.readElementText().trimmed();
        const bool wholeDigits = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
            return c >= QLatin1Char('0') && c <= QLatin1Char('9');
        });
        if (wholeDigits && x > rightmost) {
            rightmost = x;
            lastExponent = text;
        }
    }
    EXPECT_FALSE(svg.hasError()) << svg.errorString().toStdString();
    EXPECT_EQ(lastExponent, GetParam().lastExponent);
}

INSTANTIATE_TEST_SUITE_P(Counts, TermsAxisEnds,
                         ::testing::Values(AxisEndCase{"short_of_a_power_of_ten", 999, "3"},
                                           AxisEndCase{"a_power_of_ten", 1000, "3"},
                                           AxisEndCase{"one_past_it", 1001, "4"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct EndingCase {
    const char* name;
    std::optional<PictureFormat> format;
};

class PictureEndings : public ::testing::TestWithParam<EndingCase> {};

TEST_P(PictureEndings, ChooseTheFormat)
{
    EXPECT_EQ(pictureFormatFor(GetParam().name), GetParam().format);
}

INSTANTIATE_TEST_SUITE_P(
    Names, PictureEndings,
    ::testing::Values(EndingCase{"x.png", PictureFormat::Png}, EndingCase{"x.Png", PictureFormat::Png},
                      EndingCase{"dir/x.svg", PictureFormat::Svg}, EndingCase{"x.SVG", PictureFormat::Svg},
                      EndingCase{"x.jpg", std::nullopt}, EndingCase{"x.png.txt", std::nullopt},
                      EndingCase{"png", std::nullopt}, EndingCase{"", std::nullopt}));

// A signal to end that came while the picture was drawn stops it before its file is
// begun: what the path holds stays, and nothing is made beside it.
TEST(ConvergencePicture, AskedToStopOnceDrawnWritesNothing)
{
    const TempDir folder;
    const std::filesystem::path path = folder.path() / "chart.png";
    writeFile(path, "the earlier picture");
    std::vector<std::string> namesWhenAsked;
    const WholeFileWrite saved =
        saveConvergencePicture(*leibnizConvergence(1000, 1), path, PictureFormat::Png, [&] {
            namesWhenAsked = namesIn(folder.path());
            return true;
        });
    EXPECT_TRUE(saved.stopped);
    EXPECT_EQ(namesWhenAsked, std::vector<std::string>{"chart.png"}) << "asked before any file is begun";
    EXPECT_EQ(fileBytes(path), "the earlier picture");
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"chart.png"});
}

}  // namespace
}  // namespace tandrel::testing
