// SPDX-License-Identifier: MIT
// Help topic files the machine will not hand over, beyond those the help window's own
// tests try: each is reported and leaves the text and the title as they were.
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <sys/stat.h>

#include "tests/support/ordinary_user.h"
#include "tests/support/print_qstring.h"
#include "tests/support/program_fixture.h"
#include "windows/help/help_window.h"
#include "windows/help/ui_help_window.h"
#include "windows/main/main_window.h"
#include "windows/main/ui_main_window.h"

namespace tandrel::testing {
namespace {

namespace fs = std::filesystem;

// What the topic area shows before a topic has been loaded; finding it still there after a failed
// click proves that nothing replaced the text.
const QString kWelcome = QStringLiteral("Seleccione un tema en la parte superior para proceder...");

// The help window with an empty temporary folder as the current directory and another
// as the program's data folder.
class HelpFilesTest : public ProgramTest {
protected:
    explicit HelpFilesTest(Edition edition = Edition::full()) : ProgramTest(edition) {}

    // An ASSERT that fails in here leaves only this helper, so the calling test still runs its
    // remaining checks. The count comes first because front() on an empty list is undefined.
    void expectOneError(const QString& inPrompt) const
    {
        ASSERT_EQ(fake.messages.shown.size(), 1u);
        const ShownMessage& message = fake.messages.shown.front();
        EXPECT_TRUE(message.prompt.contains(inPrompt)) << message.prompt.toStdString();
        EXPECT_EQ(message.style, (MessageBoxStyle{MessageBoxButtons::Ok, MessageBoxIcon::Critical}));
        EXPECT_EQ(message.title, "Error");
    }

    // References into the inherited fake, which the base class constructs before these members are
    // bound.
    const TempDir& here = fake.helpTopics.here;
    const TempDir& data = fake.helpTopics.data;
};

TEST_F(HelpFilesTest, AnUnreadableTopicIsReportedAndChangesNothing)
{
    HelpWindow& window = program.showHelpWindow();
    const fs::path topic = here.path() / "t_formulas.txt";
    // The byte F3 is "ó" in Windows-1252. The hex escape ends there because the "r" after it is
    // not a hex digit.
    writeFile(topic, "F\xF3rmulas");
    fs::permissions(topic, fs::perms::none);
    {
        // Permission bits do not stop root, so the click is made as an ordinary user. The block
        // ends the change of user before the checks that follow.
        const AsOrdinaryUser user;
        ASSERT_TRUE(user.active()) << "the user cannot be changed";
        window.ui().formulasButton->click();
    }
    expectOneError(QStringLiteral("No se ha podido leer el archivo de ayuda «%1».")
                       .arg(QString::fromStdString(topic.string())));
    EXPECT_EQ(window.ui().topicText->toPlainText(), kWelcome);
    EXPECT_EQ(window.ui().titleBox->text(), "Tandrel - El equipo de Tandrel");
}

TEST_F(HelpFilesTest, ANamedPipeIsNoTopicAndNothingWaitsForAWriter)
{
    HelpWindow& window = program.showHelpWindow();
    const fs::path topic = here.path() / "t_enlaces.txt";
    // Opening a pipe to read normally blocks until a writer appears, and none ever does here, so a
    // plain open would hang the click below. Mode 0644 keeps the pipe readable, so permissions
    // cannot be the reason for the refusal.
    ASSERT_EQ(::mkfifo(topic.c_str(), 0644), 0);
    window.ui().linksButton->click();
    expectOneError(QStringLiteral("no es un archivo de texto"));
    EXPECT_EQ(window.ui().topicText->toPlainText(), kWelcome);
}

TEST_F(HelpFilesTest, ATopicOfSixtyFourGigabytesIsRefusedWithoutReadingIt)
{
    HelpWindow& window = program.showHelpWindow();
    const fs::path topic = here.path() / "t_formulas.txt";
    // 64 * 2^30 = 68719476736, the figure expected in the message. The shift is made in uintmax_t
    // because the result does not fit in a 32-bit int.
    constexpr std::uintmax_t kSize = std::uintmax_t{64} << 30;
    writeFile(topic, "");
    std::error_code error;
    // Sparse: it takes no room on disk, and reading it whole would take more memory than
    // the machine has.
    fs::resize_file(topic, kSize, error);
    // A file system that cannot hold such a file skips the test rather than failing it; the
    // error_code overload above reports this without throwing.
    if (error)
        GTEST_SKIP() << "no sparse file of 64 GB here: " << error.message();
    window.ui().formulasButton->click();
    expectOneError(
        QStringLiteral("El archivo de ayuda «%1» ocupa 68719476736 bytes: es demasiado grande para "
                       "mostrarlo (como mucho 32768 bytes).")
            .arg(QString::fromStdString(topic.string())));
    EXPECT_EQ(window.ui().topicText->toPlainText(), kWelcome);
    EXPECT_EQ(window.ui().titleBox->text(), "Tandrel - El equipo de Tandrel");
    // Reads the topic again without the window, to check the kind of failure and the size behind
    // the message.
    const TextRead read = fake.helpTopics.read("t_formulas.txt");
    EXPECT_EQ(read.failure, TextReadFailure::TooLarge);
    EXPECT_EQ(read.size, kSize) << "for the message to name";
}

// Topics looked for in folders whose names read as markup, told in the real message box.
class MarkupFolderTopics final : public HelpTopicFiles {
public:
    explicit MarkupFolderTopics(const fs::path& folder) : reader_({folder}) {}
    TextRead read(std::string_view name) override { return reader_.read(name); }
    std::vector<fs::path> folders() const override { return reader_.folders(); }

private:
    TextFileReader reader_;
};

TEST(HelpFilesInTheRealMessageBox, AFolderNamedInMarkupIsShownAsItsName)
{
    FakeServices fake;
    // The slash in "</h1>" is also a path separator, so this names two nested folders, the inner
    // one called "h1>". That is why create_directories is needed to make both.
    const fs::path folder = fake.helpTopics.here.path() / "<h1 style='color:red'>Tandrel</h1>";
    fs::create_directories(folder);
    // Declared before the program, and so destroyed after it.
    MarkupFolderTopics topics(folder);
    QtMessageBoxes messages;
    Services services{messages,   fake.beeper,           fake.clock,   fake.programs,  fake.pacer,
                      fake.files, fake.calculationTimes, fake.leibniz, fake.clipboard, fake.fontDialog,
                      topics,     fake.saveDialog,       kTestThreads};
    Program program(Edition::full(), services);
    HelpWindow& window = program.showHelpWindow();
    QString shown;
    // Starts as a value other than the expected PlainText, so the check at the end fails if the
    // timer's function never gets to read the box.
    Qt::TextFormat format = Qt::AutoText;
    // Queued before the click, because the modal box holds click() in its own event loop until it
    // is closed. The timer fires inside that loop, reads the box and then presses its button,
    // which lets the click return.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        format = box->textFormat();
        // The object name that Qt itself gives to the label holding the message text.
        shown = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->text();
        box->defaultButton()->click();
    });
    window.ui().formulasButton->click();
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_TRUE(shown.contains(QString::fromStdString(folder.string()))) << shown.toStdString();
}

class EarlierHelpFilesTest : public HelpFilesTest {
protected:
    // Runs the inherited checks against the earlier edition, which the base constructor would
    // otherwise default to full.
    EarlierHelpFilesTest() : HelpFilesTest(Edition::earlier()) {}
};

TEST_F(EarlierHelpFilesTest, AMissingCalculandoTopicIsReportedToo)
{
    program.showMainWindow().show();
    program.showMainWindow().ui().helpButton->click();
    HelpWindow& window = program.showHelpWindow();
    // No topic file has been written to either folder, so both names are missed and the single
    // message has to give the two of them.
    window.ui().calculatingButton->click();
    expectOneError(
        QStringLiteral("No se encuentra el archivo de ayuda «t_calcular_01.txt» ni «t_calcular.txt»."));
    EXPECT_EQ(window.ui().topicText->toPlainText(), kWelcome);
}

}  // namespace
}  // namespace tandrel::testing
