// SPDX-License-Identifier: MIT
#include <QAccessible>
#include <QApplication>
#include <QButtonGroup>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QWindow>

#include "runtime/single_byte_text.h"
#include "tests/support/print_qstring.h"
#include "tests/support/program_fixture.h"
#include "tests/windows/widget_text.h"
#include "toolkit/widgets/float_progress_bar.h"
#include "windows/help/help_window.h"
#include "windows/help/ui_help_window.h"
#include "windows/main/main_window.h"
#include "windows/main/ui_main_window.h"

namespace tandrel::testing {
namespace {

const QString kWelcome = QStringLiteral("Seleccione un tema en la parte superior para proceder...");
const QString kCredit = QStringLiteral("Tandrel - El equipo de Tandrel");

struct TopicRow {
    const char* file;
    const char* title;
};
const TopicRow kTopics[] = {
    {"t_introduccion.txt", "Introducción a Pi"},
    {"t_calcular.txt", "Calculando decimales de pi..."},
    {"t_tasas.txt", "Tasas de tiempos estimados"},
    {"t_formulas.txt", "Fórmulas y algoritmos usados en el programa"},
    {"t_enlaces.txt", "Enlaces a páginas web interesantes sobre pi"},
};

// The help window as the program builds it, here on the fakes but for its topics.
std::unique_ptr<HelpWindow> helpWindowOn(FakeServices& fake, HelpTopicFiles& topics,
                                         const Edition& edition = Edition::full())
{
    auto window = std::make_unique<HelpWindow>(edition, fake.messages, fake.beeper, fake.clipboard,
                                               fake.fontDialog, topics);
    window->show();
    return window;
}

// The help window on its own, on fake services, its topics looked for in two empty
// temporary folders that stand for the current directory and the program's data folder.
class HelpWindowTest : public ::testing::Test {
protected:
    QPushButton* topic(int index) const
    {
        QPushButton* const buttons[] = {ui.introductionButton, ui.calculatingButton, ui.ratesButton,
                                        ui.formulasButton, ui.linksButton};
        return buttons[index];
    }
    QString shown() const { return ui.topicText->toPlainText(); }
    // What a copy puts on the clipboard now.
    QString copied()
    {
        ui.copyButton->click();
        return fake.clipboard.puts.empty() ? QString() : fake.clipboard.puts.back();
    }
    static QRect twips(const QWidget* widget) { return geometryInTwips(widget); }

    FakeServices fake;
    const TempDir& here = fake.helpTopics.here;
    const TempDir& data = fake.helpTopics.data;
    std::unique_ptr<HelpWindow> own = helpWindowOn(fake, fake.helpTopics);
    HelpWindow& window = *own;
    Ui::HelpWindow& ui = window.ui();
};

TEST_F(HelpWindowTest, OpensInItsDesignedStateWithNoTopicChosen)
{
    const std::pair<const char*, QString> texts[] = {
        {"introductionButton", "Introducción"},
        {"calculatingButton", "Calculando..."},
        {"ratesButton", "Tasas de calculo"},
        {"formulasButton", "Fórmulas y algoritmos"},
        {"linksButton", "Enlaces"},
        {"titleBox", kCredit},
        {"topicText", kWelcome},
        {"spanishButton", "Español / Spanish"},
        {"englishButton", "English / Inglés"},
        {"copyButton", "&Copiar al portapapeles"},
        {"fontButton", "Fuente"},
        {"exitButton", "&Salir"},
    };
    for (const auto& [name, text] : texts) {
        SCOPED_TRACE(name);
        auto* control = window.findChild<QWidget*>(name);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(widgetText(control), text);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(accessible, nullptr);
        EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty());
    }
    EXPECT_EQ(window.windowTitle(), "Ayuda y documentación");
    EXPECT_EQ(window.size(), QSize(7590 / 15, 7575 / 15));
    EXPECT_LT(window.minimumHeight(), window.height()) << "the window can be made lower";
    EXPECT_GT(window.maximumWidth(), window.width()) << "and wider";

    const int lefts[] = {120, 1560, 3000, 4560, 6480};
    const int widths[] = {1335, 1335, 1455, 1815, 975};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(twips(topic(i)), QRect(lefts[i], 120, widths[i], 375));
        EXPECT_TRUE(topic(i)->isCheckable());
        EXPECT_FALSE(topic(i)->isChecked());
        ASSERT_NE(topic(i)->group(), nullptr);
        EXPECT_TRUE(topic(i)->group()->exclusive());
        EXPECT_EQ(topic(i)->group(), topic(0)->group());
    }

    EXPECT_EQ(ui.titleBox->font().family(), "MS Sans Serif");
    EXPECT_EQ(ui.titleBox->font().pointSize(), 12);
    EXPECT_TRUE(ui.titleBox->font().bold());
    EXPECT_EQ(ui.titleBox->alignment(), Qt::AlignCenter);
    EXPECT_EQ(ui.titleBox->palette().color(QPalette::Base), Qt::black);
    EXPECT_EQ(ui.titleBox->palette().color(QPalette::Text), Qt::white);
    EXPECT_EQ(ui.topicText->font().family(), "Courier New");
    EXPECT_EQ(ui.topicText->font().pointSize(), 12);
    EXPECT_FALSE(ui.topicText->isReadOnly());
    EXPECT_EQ(ui.topicText->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    EXPECT_TRUE(ui.spanishButton->isCheckable() && ui.spanishButton->isChecked());
    EXPECT_TRUE(ui.englishButton->isCheckable() && !ui.englishButton->isChecked());
    EXPECT_FALSE(ui.spanishButton->icon().isNull());
    EXPECT_FALSE(ui.englishButton->icon().isNull());
    EXPECT_EQ(ui.copyButton->shortcut(), QKeySequence(Qt::ALT | Qt::Key_C));
    EXPECT_EQ(ui.exitButton->shortcut(), QKeySequence(Qt::ALT | Qt::Key_S));
    EXPECT_TRUE(fake.messages.shown.empty());
}

TEST_F(HelpWindowTest, TheFirstDisplayAlreadyAppliesTheLayout)
{
    EXPECT_EQ(twips(ui.topicText), QRect(120, 960, 7350, 5820));
    EXPECT_EQ(twips(ui.titleBox), QRect(120, 600, 7350, 375));
    const std::pair<QWidget*, QRect> row[] = {
        {ui.spanishButton, {120, 6870, 2175, 495}}, {ui.englishButton, {2400, 6870, 2175, 495}},
        {ui.rowSeparator, {4680, 6870, 30, 495}},   {ui.copyButton, {4800, 6870, 1215, 495}},
        {ui.fontButton, {6120, 6870, 615, 495}},    {ui.exitButton, {6840, 6870, 615, 495}},
    };
    for (const auto& [control, place] : row)
        EXPECT_EQ(twips(control), place) << control->objectName().toStdString();
    EXPECT_EQ(fake.beeper.beeps, 0);
}

TEST_F(HelpWindowTest, EachTopicShowsItsFileAndItsTitle)
{
    for (int i = 0; i < 5; ++i)
        writeFile(here.path() / kTopics[i].file, "Tema " + std::to_string(i) + "\r\nsegunda l\xEDnea\r\n");
    for (int i : {2, 0, 4, 1, 3}) {
        SCOPED_TRACE(i);
        topic(i)->click();
        EXPECT_EQ(shown(), QString("Tema %1\nsegunda línea\n").arg(i));
        EXPECT_EQ(ui.titleBox->text(), kTopics[i].title);
        for (int other = 0; other < 5; ++other)
            EXPECT_EQ(topic(other)->isChecked(), other == i);
        EXPECT_EQ(window.focusWidget(), ui.topicText);
    }
    EXPECT_TRUE(fake.messages.shown.empty());
}

TEST_F(HelpWindowTest, AScreenReaderLoadsEachTopicThroughItsButtonsAction)
{
    for (int i = 0; i < 5; ++i)
        writeFile(here.path() / kTopics[i].file, "Tema " + std::to_string(i));
    // The chosen topic's own button, once more, reads its file again as a click does.
    for (int i : {3, 0, 4, 1, 2, 2}) {
        SCOPED_TRACE(i);
        writeFile(here.path() / kTopics[i].file, "Tema " + std::to_string(i) + " otra vez");
        QAccessibleInterface* button = QAccessible::queryAccessibleInterface(topic(i));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(QAccessible::Name), QStringLiteral("Tema: ") + topic(i)->text());
        ASSERT_TRUE(
            button->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
        button->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QCoreApplication::processEvents();
        EXPECT_EQ(shown(), QString("Tema %1 otra vez").arg(i));
        EXPECT_EQ(ui.titleBox->text(), kTopics[i].title);
        EXPECT_TRUE(topic(i)->isChecked());
        EXPECT_TRUE(button->state().checked);
    }
    QAccessibleInterface* first = QAccessible::queryAccessibleInterface(topic(0));
    first->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCoreApplication::processEvents();
    EXPECT_EQ(ui.titleBox->text(), kTopics[0].title) << "Press acts as Toggle";
}

// As in the classic desktop's multi-line boxes: Tab and Shift+Tab leave the text for
// the next and the previous control, and put no tab into it; so do Ctrl+Tab and
// Ctrl+Shift+Tab, as in the desktop's other programs.
TEST_F(HelpWindowTest, TabAndShiftTabLeaveTheTopicText)
{
    writeFile(here.path() / "t_calcular.txt", "CALCULANDO...");
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    for (const Qt::KeyboardModifiers modifiers :
         {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier),
          Qt::KeyboardModifiers(Qt::ControlModifier), Qt::ControlModifier | Qt::ShiftModifier}) {
        SCOPED_TRACE(static_cast<int>(modifiers));
        topic(1)->click();
        ASSERT_EQ(QApplication::focusWidget(), ui.topicText);
        QTest::keyClick(ui.topicText, Qt::Key_Tab, modifiers);
        EXPECT_NE(QApplication::focusWidget(), ui.topicText);
        EXPECT_EQ(shown(), "CALCULANDO...");
    }
}

TEST_F(HelpWindowTest, ShowsWindows1252TextWithEachCrLfAsOneLineBreak)
{
    writeFile(here.path() / "t_introduccion.txt", "\x93Hola\x94 \x96 10 \x80\r\n\r\nse\xF1or\x85");
    topic(0)->click();
    EXPECT_EQ(ui.topicText->document()->blockCount(), 3);
    EXPECT_EQ(shown(), "“Hola” – 10 €\n\nseñor…");
    EXPECT_EQ(copied(), "“Hola” – 10 €\n\nseñor…");
}

TEST_F(HelpWindowTest, TheCurrentDirectoryComesBeforeTheDataFolder)
{
    writeFile(data.path() / "t_tasas.txt", "del programa");
    topic(2)->click();
    EXPECT_EQ(shown(), "del programa");
    writeFile(here.path() / "t_tasas.txt", "de aqu\xED");
    topic(2)->click();
    EXPECT_EQ(shown(), "de aquí");
}

TEST_F(HelpWindowTest, EveryClickReadsTheFileAgainAndReplacesTheEdits)
{
    writeFile(here.path() / "t_calcular.txt", "primera");
    topic(1)->click();
    ui.topicText->moveCursor(QTextCursor::End);
    QTest::keyClicks(ui.topicText, " editada");
    EXPECT_EQ(shown(), "primera editada");
    writeFile(here.path() / "t_calcular.txt", "segunda");
    topic(1)->click();
    EXPECT_EQ(shown(), "segunda");
}

struct FailureCase {
    const char* name;
    std::function<void(const std::filesystem::path& folder)> make;
    const char* inPrompt;
};

TEST_F(HelpWindowTest, ATopicThatCannotBeShownIsReportedAndChangesNothing)
{
    writeFile(here.path() / "t_introduccion.txt", "un tema");
    const FailureCase cases[] = {
        {"missing", [](const std::filesystem::path&) {},
         "No se encuentra el archivo de ayuda «t_formulas.txt»"},
        {"empty", [](const std::filesystem::path& f) { writeFile(f / "t_formulas.txt", ""); }, "está vacío"},
        {"a folder",
         [](const std::filesystem::path& f) { std::filesystem::create_directory(f / "t_formulas.txt"); },
         "no es un archivo de texto"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(here.path() / "t_formulas.txt");
        c.make(here.path());
        topic(0)->click();
        fake.messages.shown.clear();
        topic(3)->click();
        ASSERT_EQ(fake.messages.shown.size(), 1u);
        const ShownMessage& message = fake.messages.shown.front();
        EXPECT_TRUE(message.prompt.contains(QString::fromUtf8(c.inPrompt))) << message.prompt.toStdString();
        EXPECT_EQ(message.style, (MessageBoxStyle{MessageBoxButtons::Ok, MessageBoxIcon::Critical}));
        EXPECT_EQ(message.title, "Error");
        EXPECT_EQ(shown(), "un tema");
        EXPECT_EQ(ui.titleBox->text(), "Introducción a Pi");
        EXPECT_TRUE(topic(0)->isChecked()) << "the button of the topic shown is down";
        EXPECT_FALSE(topic(3)->isChecked());
    }
}

TEST_F(HelpWindowTest, AMissingTopicNamesTheFoldersItWasLookedFor)
{
    topic(4)->click();
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    const QString prompt = fake.messages.shown.front().prompt;
    EXPECT_TRUE(prompt.contains(QString::fromStdString(here.path().string()))) << prompt.toStdString();
    EXPECT_TRUE(prompt.contains(QString::fromStdString(data.path().string()))) << prompt.toStdString();
    EXPECT_EQ(shown(), kWelcome);
    EXPECT_EQ(ui.titleBox->text(), kCredit);
    EXPECT_EQ(ui.introductionButton->group()->checkedButton(), nullptr) << "no topic shown, none down";
}

// Finds no topic anywhere: in the current directory, then in a data folder named with
// steps that lead back to it.
class NoTopicFiles final : public HelpTopicFiles {
public:
    TextRead read(std::string_view) override { return {TextReadFailure::Missing, {}, {}}; }
    std::vector<std::filesystem::path> folders() const override
    {
        return {{}, std::filesystem::path("/usr/share/tandrel/../tandrel/")};
    }
};

TEST(MissingTopicsTest, TheMessageNamesEachFolderAsItIsFound)
{
    FakeServices fake;
    NoTopicFiles topics;
    helpWindowOn(fake, topics)->ui().ratesButton->click();
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    EXPECT_EQ(fake.messages.shown.front().prompt,
              QStringLiteral("No se encuentra el archivo de ayuda «t_tasas.txt».\nSe ha buscado en:\n")
                  + QString::fromStdString(std::filesystem::current_path().string())
                  + QStringLiteral("\n/usr/share/tandrel"));
}

TEST_F(HelpWindowTest, BytesThatAreNotTextStillShowEachAsItsCharacter)
{
    std::string bytes;
    for (int byte = 0; byte < 256; ++byte)
        bytes += static_cast<char>(byte);
    writeFile(here.path() / "t_enlaces.txt", bytes);
    topic(4)->click();
    // Nothing is lost or changed but the two line breaks, CR and LF each on its own.
    QString expected = QString::fromStdString(windows1252ToUtf8(bytes));
    expected.replace(u'\r', u'\n');
    EXPECT_EQ(copied(), expected);
    EXPECT_EQ(ui.titleBox->text(), kTopics[4].title);
}

TEST_F(HelpWindowTest, AFileOfTheLargestSizeReadShowsWhole)
{
    std::string line = "Una l\xEDnea de texto de un tema muy largo, con \x93"
                       "comillas\x94.\r\n";
    std::string bytes;
    while (bytes.size() + line.size() <= kLargestSingleByteText)
        bytes += line;
    writeFile(here.path() / "t_calcular.txt", bytes);
    topic(1)->click();
    const int lines = static_cast<int>(bytes.size() / line.size());
    EXPECT_EQ(ui.topicText->document()->blockCount(), lines + 1);
    EXPECT_EQ(ui.topicText->document()->lastBlock().previous().text(),
              "Una línea de texto de un tema muy largo, con “comillas”.");
}

TEST_F(HelpWindowTest, AFileOfOneLongWordShowsWithoutFreezingTheWindow)
{
    // Broken at word ends, a single word of megabytes takes the text box minutes.
    writeFile(here.path() / "t_tasas.txt", std::string(kLargestSingleByteText, '7'));
    topic(2)->click();
    EXPECT_EQ(ui.topicText->document()->characterCount(), static_cast<int>(kLargestSingleByteText) + 1);
    EXPECT_EQ(ui.topicText->wordWrapMode(), QTextOption::WrapAnywhere);
    writeFile(here.path() / "t_tasas.txt", "Un texto de palabras cortas.");
    topic(2)->click();
    EXPECT_EQ(ui.topicText->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
}

TEST_F(HelpWindowTest, CopyPutsTheShownTextWithTheEditsOnTheClipboard)
{
    EXPECT_EQ(copied(), kWelcome);
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    EXPECT_EQ(fake.messages.shown[0].prompt,
              "El artículo de ayuda se copió al portapapeles satisfactoriamente");
    EXPECT_EQ(fake.messages.shown[0].style,
              (MessageBoxStyle{MessageBoxButtons::Ok, MessageBoxIcon::Information}));
    EXPECT_EQ(fake.messages.shown[0].title, "Suceso");

    writeFile(here.path() / "t_formulas.txt", "a\xA0"
                                              "b\r\nc");
    topic(3)->click();
    ui.topicText->moveCursor(QTextCursor::End);
    QTest::keyClicks(ui.topicText, "d");
    QTest::keyClick(ui.topicText, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(ui.topicText, "e");
    // The no-break space stays one, and a line the user broke is a line break.
    EXPECT_EQ(copied(), "a\u00A0b\ncd\ne");
}

TEST_F(HelpWindowTest, AClipboardThatRefusesTheTextGivesTheErrorMessage)
{
    fake.clipboard.works = false;
    ui.copyButton->click();
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    EXPECT_EQ(fake.messages.shown[0].prompt, "Se produjo un error al intentar copiar al portapapeles");
    EXPECT_EQ(fake.messages.shown[0].style,
              (MessageBoxStyle{MessageBoxButtons::Ok, MessageBoxIcon::Critical}));
    EXPECT_EQ(fake.messages.shown[0].title, "Error");
    EXPECT_EQ(shown(), kWelcome);
}

void expectFont(const QFont& font, const QString& family, bool bold, bool italic, double size)
{
    EXPECT_EQ(font.family(), family);
    EXPECT_EQ(font.bold(), bold);
    EXPECT_EQ(font.italic(), italic);
    EXPECT_EQ(font.pointSizeF(), size);
}

TEST_F(HelpWindowTest, AnAcceptedFontGoesToTheTextOnly)
{
    const QFont title = ui.titleBox->font();
    fake.fontDialog.choice = FontSettings{"Liberation Serif", true, true, 14.5, "Bold Italic"};
    ui.fontButton->click();
    EXPECT_EQ(fake.fontDialog.shown, 1);
    EXPECT_TRUE(fake.messages.shown.empty());
    expectFont(ui.topicText->font(), "Liberation Serif", true, true, 14.5);
    EXPECT_EQ(ui.titleBox->font(), title);
    EXPECT_EQ(ui.copyButton->font(), window.font());
}

TEST_F(HelpWindowTest, ACancelLeavesTheFontAsItWas)
{
    // Nothing accepted yet: the dialog holds its own 8 points, which stay in it.
    ui.fontButton->click();
    expectFont(ui.topicText->font(), "Courier New", false, false, 12);

    fake.fontDialog.choice = FontSettings{"Liberation Sans", false, true, 16, "Italic"};
    ui.fontButton->click();
    fake.fontDialog.choice.reset();
    ui.fontButton->click();
    EXPECT_EQ(fake.fontDialog.shown, 3);
    expectFont(ui.topicText->font(), "Liberation Sans", false, true, 16);
    EXPECT_TRUE(fake.messages.shown.empty());
}

TEST_F(HelpWindowTest, AFailingDialogIsReportedAndItsValuesAreCopiedAllTheSame)
{
    const std::tuple<FontDialogResult, const char*, const char*> cases[] = {
        {FontDialogResult::NoFonts, "No hay fuentes instaladas!", "Error"},
        {FontDialogResult::Unavailable, "Se produjo un error desconocido", "Error desconocido"},
    };
    for (const auto& [failure, prompt, title] : cases) {
        SCOPED_TRACE(prompt);
        ui.topicText->setFont(QFont("Courier New", 12));
        fake.messages.shown.clear();
        fake.fontDialog.failure = failure;
        ui.fontButton->click();
        ASSERT_EQ(fake.messages.shown.size(), 1u);
        EXPECT_EQ(fake.messages.shown[0].prompt, QString::fromUtf8(prompt));
        EXPECT_EQ(fake.messages.shown[0].style,
                  (MessageBoxStyle{MessageBoxButtons::Ok, MessageBoxIcon::Critical}));
        EXPECT_EQ(fake.messages.shown[0].title, QString::fromUtf8(title));
        expectFont(ui.topicText->font(), "Courier New", false, false, 8);
    }
}

TEST_F(HelpWindowTest, TheLanguageTogglesStayAsTheyAre)
{
    for (int i = 0; i < 2; ++i) {
        ui.spanishButton->click();
        EXPECT_TRUE(ui.spanishButton->isChecked());
        ui.englishButton->click();
        EXPECT_FALSE(ui.englishButton->isChecked());
    }
    ASSERT_EQ(fake.messages.shown.size(), 2u);
    for (const ShownMessage& message : fake.messages.shown) {
        EXPECT_EQ(message.prompt, "Sorry, the English language isn't implemented on current Tandrel version");
        EXPECT_EQ(message.style, (MessageBoxStyle{MessageBoxButtons::Ok}));
        EXPECT_EQ(message.title, "Tandrel");
    }
    EXPECT_EQ(shown(), kWelcome);
    EXPECT_EQ(ui.titleBox->text(), kCredit);
}

// The window is resized as the user would; W and H are the inner size plus the design
// frame: 120 wide, 405 high.
TEST_F(HelpWindowTest, FollowsTheWindowWhenItGrows)
{
    window.resize(700, 600);
    EXPECT_EQ(twips(ui.topicText), QRect(120, 960, 700 * 15 - 240, 600 * 15 - 1755));
    EXPECT_EQ(twips(ui.titleBox), QRect(120, 600, 700 * 15 - 240, 375));
    for (QWidget* control :
         std::initializer_list<QWidget*>{ui.spanishButton, ui.englishButton, ui.rowSeparator, ui.copyButton,
                                         ui.fontButton, ui.exitButton})
        EXPECT_EQ(twips(control).top(), 600 * 15 - 705) << control->objectName().toStdString();
    EXPECT_EQ(twips(ui.exitButton).left(), 6840);
    EXPECT_EQ(twips(topic(4)), QRect(6480, 120, 975, 375));
    // The gap between the text and the row stays 90.
    EXPECT_EQ(twips(ui.copyButton).top() - (twips(ui.topicText).top() + twips(ui.topicText).height()), 90);
    EXPECT_EQ(fake.beeper.beeps, 0);
}

TEST_F(HelpWindowTest, TheWindowSystemCannotMakeItNarrowerThanItsDesign)
{
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // As a window manager may, or another program: past the minimum the window asks
    // for, which is only a hint to them.
    QWindow& native = *window.windowHandle();
    native.resize(300, 505);
    ASSERT_TRUE(QTest::qWaitFor([&] { return native.width() == 506 && window.width() == 506; }))
        << native.width() << " " << window.width();
    EXPECT_EQ(twips(ui.topicText), QRect(120, 960, 7350, 5820));
    EXPECT_EQ(twips(ui.titleBox).width(), 7350);
    EXPECT_EQ(twips(ui.exitButton), QRect(6840, 6870, 615, 495));
    EXPECT_EQ(fake.beeper.beeps, 0);
}

TEST_F(HelpWindowTest, AWindowTooLowForTheTextBeepsTwiceAndKeepsItsHeight)
{
    // Outer height 2160: a text box of height 0, no beep.
    window.resize(506, (2160 - 405) / 15);
    EXPECT_EQ(ui.topicText->height(), 0);
    EXPECT_EQ(fake.beeper.beeps, 0);
    // 15 lower: refused, and two beeps for each resize.
    window.resize(506, (2160 - 405) / 15 - 1);
    EXPECT_EQ(ui.topicText->height(), 0);
    EXPECT_EQ(fake.beeper.beeps, 2);
    window.resize(506, 20);
    EXPECT_EQ(fake.beeper.beeps, 4);
    EXPECT_EQ(ui.copyButton->y(), 20 - 47) << "the row goes above the top edge";
    EXPECT_EQ(ui.topicText->width(), 490);
}

class HelpInTheProgramTest : public ProgramTest {};

TEST_F(HelpInTheProgramTest, HelpReplacesTheMainWindowAndSalirBringsAFreshOne)
{
    MainWindow& main = program.showMainWindow();
    main.show();
    main.ui().countBox->setText("123");
    main.ui().startButton->click();
    const QPointer<MainWindow> before(&main);
    main.ui().helpButton->click();
    settle();
    EXPECT_TRUE(before.isNull());
    HelpWindow* help = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<HelpWindow*>(top))
            help = window;
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_FALSE(help->isModal());
    const QPointer<HelpWindow> helpWindow(help);

    help->ui().exitButton->click();
    settle();
    EXPECT_TRUE(helpWindow.isNull());
    EXPECT_FALSE(program.hasEnded());
    MainWindow& fresh = program.showMainWindow();
    EXPECT_TRUE(fresh.isVisible());
    EXPECT_EQ(fresh.ui().countBox->text(), "6");
    EXPECT_EQ(fresh.ui().countdownBar->value(), 10.0f);
}

TEST_F(HelpInTheProgramTest, TheChosenFontLastsOnlyAsLongAsTheWindow)
{
    HelpWindow& window = program.showHelpWindow();
    fake.fontDialog.choice = FontSettings{"Liberation Serif", true, false, 20, "Bold"};
    window.ui().fontButton->click();
    window.close();
    settle();
    HelpWindow& again = program.showHelpWindow();
    expectFont(again.ui().topicText->font(), "Courier New", false, false, 12);
    fake.fontDialog.choice.reset();
    again.ui().fontButton->click();
    EXPECT_EQ(fake.fontDialog.startedFrom.name, "") << "the dialog starts from its own settings";
    EXPECT_EQ(fake.fontDialog.startedFrom.size, 8);
}

TEST_F(HelpInTheProgramTest, TheCloseBoxOnlyClosesHelp)
{
    program.showHelpWindow().close();
    settle();
    EXPECT_TRUE(program.hasEnded()) << "no window is left";
    for (QWidget* top : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<MainWindow*>(top), nullptr);
}

// Every line the box shows fits its width (a long address excepted): the box breaks none.
void expectEveryLineFits(const QPlainTextEdit& text)
{
    const QFontMetricsF metrics(text.font());
    const qreal room = text.viewport()->width() - 2 * text.document()->documentMargin();
    for (QTextBlock block = text.document()->begin(); block.isValid(); block = block.next()) {
        if (block.text().startsWith("https://"))
            continue;
        EXPECT_LE(metrics.horizontalAdvance(block.text()), room) << block.text().toStdString();
    }
}

// The topics that ship, found beside the test program as beside Tandrel, fit the text
// box at its design size.
TEST(ShippedTopicsTest, LoadAndFitTheTextBoxAtItsDesignSize)
{
    FakeServices fake;
    SystemHelpTopicFiles shipped;
    const std::unique_ptr<HelpWindow> window = helpWindowOn(fake, shipped);
    QPushButton* const topics[] = {window->ui().introductionButton, window->ui().calculatingButton,
                                   window->ui().ratesButton, window->ui().formulasButton,
                                   window->ui().linksButton};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(kTopics[i].file);
        topics[i]->click();
        EXPECT_TRUE(fake.messages.shown.empty());
        EXPECT_EQ(window->ui().titleBox->text(), kTopics[i].title);
        EXPECT_GT(window->ui().topicText->document()->blockCount(), 20);
        expectEveryLineFits(*window->ui().topicText);
    }
}

TEST(ShippedTopicsTest, TheEarlierEditionsCalculandoIsItsOwnAndFitsTheTextBoxToo)
{
    FakeServices fake;
    SystemHelpTopicFiles shipped;
    const std::unique_ptr<HelpWindow> help = helpWindowOn(fake, shipped, Edition::earlier());
    help->ui().calculatingButton->click();
    EXPECT_TRUE(fake.messages.shown.empty());
    EXPECT_TRUE(help->ui().topicText->toPlainText().contains("999 999 999")) << "the arrows of this edition";
    expectEveryLineFits(*help->ui().topicText);
}

}  // namespace
}  // namespace tandrel::testing
