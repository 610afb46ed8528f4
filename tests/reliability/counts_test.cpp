// SPDX-License-Identifier: MIT
// Counts as users type and paste them: what the main window says of each, how many steps
// a Leibniz run for it makes, and what the Leibniz window shows of a count that is no
// number.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <array>
#include <charconv>
#include <cstdint>
#include <limits>

#include "engine/leibniz/run.h"
#include "tests/support/leibniz_runs.h"
#include "tests/support/print_qstring.h"
#include "tests/support/program_fixture.h"
#include "toolkit/widgets/float_progress_bar.h"
#include "windows/leibniz/leibniz_window.h"
#include "windows/leibniz/ui_leibniz_window.h"
#include "windows/main/main_window.h"
#include "windows/main/ui_main_window.h"

namespace tandrel::testing {
namespace {

const QString kInvalid = QStringLiteral("Valor inválido");
const QString kNoEstimate = QStringLiteral("(n/d) minutos");

// The main window with the Leibniz method chosen, on a machine that makes a division of
// the sum in a nanosecond.
class CountTest : public ProgramTest {
protected:
    CountTest()
    {
        fake.calculationTimes.leibnizPerDivision = 1e-9;
        ui.methodList->setCurrentIndex(0);
    }
    bool blinking() const { return window.findChild<QTimer*>("blinkTimer")->isActive(); }
    void paste(const QString& text)
    {
        ui.countBox->selectAll();
        QApplication::clipboard()->setText(text);
        ui.countBox->paste();
    }

    MainWindow& window = program.showMainWindow();
    Ui::MainWindow& ui = window.ui();
};

struct CountCase {
    const char* name;
    const char* text;
    QString size;  // what the estimates panel shows
    QString time;
    std::string steps;  // of a Leibniz run for the count
};

void PrintTo(const CountCase& c, std::ostream* out)
{
    *out << c.name;
}

class Counts : public CountTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(Counts, ShowTheirSizeAndTimeOrAreRefused)
{
    const CountCase& c = GetParam();
    ui.countBox->setText(QString::fromUtf8(c.text));
    EXPECT_EQ(ui.estimatedSize->text(), c.size);
    EXPECT_EQ(ui.estimatedTime->text(), c.time);
    const bool refused = c.size == kInvalid;
    EXPECT_EQ(fake.beeper.beeps, refused ? 1 : 0);
    EXPECT_EQ(blinking(), refused);
    EXPECT_TRUE(fake.messages.shown.empty());
    const std::optional<LeibnizCount> count = readLeibnizCount(c.text);
    EXPECT_EQ(count ? count->steps.text() : "0", c.steps);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Counts,
    ::testing::Values(
        CountCase{"empty", "", kInvalid, kNoEstimate, "0"},
        CountCase{"blanks", "   ", kInvalid, kNoEstimate, "0"},
        CountCase{"letters", "abc", kInvalid, kNoEstimate, "0"},
        CountCase{"digit_and_letter", "6x", kInvalid, kNoEstimate, "0"},
        CountCase{"infinity", "inf", kInvalid, kNoEstimate, "0"},
        CountCase{"not_a_number", "nan", kInvalid, kNoEstimate, "0"},
        CountCase{"hexadecimal", "0x1A", kInvalid, kNoEstimate, "0"},
        CountCase{"beyond_a_double", "1E400", kInvalid, kNoEstimate, "0"},
        CountCase{"badly_grouped", "1.00", kInvalid, kNoEstimate, "0"},
        CountCase{"negative_zero", "-0", "0 Kb", "menos de 0,01 minutos", "0"},
        CountCase{"tiny_fraction", "0,0000001", "9,765625E-11 Kb", "menos de 0,01 minutos", "0"},
        CountCase{"grouped", "100.000", "97,65625 Kb", "menos de 0,01 minutos", "100000"},
        CountCase{"grouped_twice", "1.000.000", "976,5625 Kb", "menos de 0,01 minutos", "1000000"},
        // The nearest double is 2^53: that is the count, shown whole.
        CountCase{"two_to_the_53_plus_1", "9007199254740993", "8796093022208 Kb", "menos de 0,01 minutos",
                  "9007199254740992"},
        // Counts that took years to sum one term after the other: no more work than 2^52.
        CountCase{"ten_to_the_18", "1000000000000000000", "976562500000000 Kb", "menos de 0,01 minutos",
                  "1000000000000000000"},
        CountCase{"past_64_bits", "1E20", "9,765625E+16 Kb", "menos de 0,01 minutos",
                  "100000000000000000000"},
        CountCase{"ten_to_the_300", "1E300", "9,765625E+296 Kb", "menos de 0,01 minutos",
                  StepNumber::lastOf(1e300).text()}),
    [](const auto& info) { return std::string(info.param.name); });

struct PasteCase {
    const char* name;
    QString pasted;
    QString held;  // what the count box then holds
    QString size;
};

void PrintTo(const PasteCase& c, std::ostream* out)
{
    *out << c.name;
}

class Pastes : public CountTest, public ::testing::WithParamInterface<PasteCase> {};

// A one-line box cannot show a line break: each one pasted becomes a blank, so that the
// box holds what it shows and the count is judged on that.
TEST_P(Pastes, OfSeveralLinesAreHeldOnOneLine)
{
    const PasteCase& c = GetParam();
    paste(c.pasted);
    EXPECT_EQ(ui.countBox->text(), c.held);
    EXPECT_EQ(ui.estimatedSize->text(), c.size);
    EXPECT_EQ(fake.beeper.beeps, c.size == kInvalid ? 1 : 0) << "one paste, one update";
}

INSTANTIATE_TEST_SUITE_P(Cases, Pastes,
                         ::testing::Values(PasteCase{"line_break_after", "1000\r\n", "1000 ", "0,9765625 Kb"},
                                           PasteCase{"line_breaks_around", "\n2048\n", " 2048 ", "2 Kb"},
                                           PasteCase{"two_lines", "12\n34", "12 34", kInvalid},
                                           PasteCase{"carriage_return", "1.000\r000", "1.000 000", kInvalid}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LongPasteCase {
    const char* name;
    QString pasted;
    QString size;
};

void PrintTo(const LongPasteCase& c, std::ostream* out)
{
    *out << c.name;
}

QString megabyteOf(const QString& piece)
{
    return piece.repeated(1'000'000 / piece.size());
}

class MegabytePastes : public CountTest, public ::testing::WithParamInterface<LongPasteCase> {};

// The box holds a count of any length a double can be written in; the rest of the paste
// is not taken. One paste is one update (its time is measured by the benchmarks).
TEST_P(MegabytePastes, KeepWhatTheBoxHoldsAndUpdateOnce)
{
    const LongPasteCase& c = GetParam();
    paste(c.pasted);
    const int held = ui.countBox->maxLength();
    EXPECT_EQ(held, 1024);
    // Cut to what the box holds first, and then kept on one line.
    QString expected = c.pasted.left(held);
    expected.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\r', u' ').replace(u'\n', u' ');
    EXPECT_EQ(ui.countBox->text(), expected);
    EXPECT_EQ(ui.estimatedSize->text(), c.size);
    EXPECT_EQ(fake.beeper.beeps, c.size == kInvalid ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, MegabytePastes,
                         ::testing::Values(LongPasteCase{"digits", megabyteOf("7"), kInvalid},
                                           LongPasteCase{"zeros", megabyteOf("0"), "0 Kb"},
                                           LongPasteCase{"lines", megabyteOf("1000\r\n"), kInvalid}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CountTest, TheLargestDoubleWrittenOutInFullAndGroupedFitsTheBox)
{
    std::array<char, 400> digits{};
    auto* const end = std::to_chars(digits.data(), digits.data() + digits.size(),
                                    std::numeric_limits<double>::max(), std::chars_format::fixed)
                          .ptr;
    QString grouped = QString::fromLatin1(digits.data(), end - digits.data());
    ASSERT_EQ(grouped.size(), 309);
    for (qsizetype at = grouped.size() - 3; at > 0; at -= 3)
        grouped.insert(at, u'.');
    const QString count = "  -" + grouped + ",000000000000000000000e+0  ";
    paste(count);
    EXPECT_EQ(ui.countBox->text(), count);
    EXPECT_EQ(ui.estimatedSize->text(), "-1,75555970201398E+305 Kb");
}

struct RefusedCase {
    const char* name;
    QString text;
};

void PrintTo(const RefusedCase& c, std::ostream* out)
{
    *out << c.name;
}

class RefusedInTheLeibnizWindow : public CountTest, public ::testing::WithParamInterface<RefusedCase> {};

// The run makes no step, the result file is not touched, and the status says so where
// the box shows it, however long the count.
TEST_P(RefusedInTheLeibnizWindow, AreNamedInTheStatusAndTouchNoFile)
{
    paste(GetParam().text);
    LeibnizWindow& leibniz = program.showLeibnizWindow(ui.countBox->text());
    ASSERT_TRUE(runToItsEnd(leibniz));
    QLineEdit& status = *leibniz.ui().statusBox;
    const QString verdict = QStringLiteral("No se ha calculado nada: el número de iteraciones no es válido");
    EXPECT_TRUE(status.text().startsWith(verdict)) << status.text().left(200).toStdString();
    EXPECT_EQ(status.cursorPosition(), 0) << "the box shows the start of its text";
    EXPECT_LE(status.fontMetrics().horizontalAdvance(verdict), status.contentsRect().width())
        << "the verdict fits the box";
    EXPECT_LT(status.text().size(), status.maxLength()) << "nothing of the status is cut off";
    EXPECT_EQ(leibniz.ui().stepBox->text(), "n/d decimales de n/d");
    EXPECT_EQ(leibniz.ui().cancelButton->text(), "Terminado...");
    EXPECT_FALSE(std::filesystem::exists(fake.drives.path() / "C"));
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedInTheLeibnizWindow,
                         ::testing::Values(RefusedCase{"letters", "abc"},
                                           RefusedCase{"beyond_a_double", "1E400"},
                                           RefusedCase{"a_long_text", QString("1.000.000,5 ").repeated(8)},
                                           RefusedCase{"a_megabyte", megabyteOf("7")}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CountBeyondSinglePrecision, LeavesTheLeibnizBarWhereTheCountdownPutIt)
{
    FloatProgressBar bar;
    ASSERT_TRUE(bar.setMaximum(5));
    ASSERT_TRUE(bar.setValue(4));
    for (double count : {1e39, 1e300, -1e300}) {
        EXPECT_FALSE(bar.setMaximum(count)) << count;
        EXPECT_EQ(bar.maximum(), 5.0f);
    }
    EXPECT_FALSE(bar.setValue(1e300));
    EXPECT_EQ(bar.value(), 4.0f);
    EXPECT_TRUE(bar.setMaximum(9007199254740992.0)) << "2^53 is a single-precision number";
}

}  // namespace
}  // namespace tandrel::testing
