// SPDX-License-Identifier: MIT
// Takes the pictures of every window that the README shows: the windows of both
// editions, made by Program on the real system services, driven the way a user drives
// them (clicks, typing, the answer to a question), their own timers running as they do
// for a user. Each picture is cut from the screen with the window manager's frame
// around the window, so captions show.
//
// Usage: tandrel_screenshots FOLDER, on an X server with a window manager (see
// scripts/screenshots). Result files go to a temporary folder, removed at the end.
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDeadlineTimer>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "app/system_services.h"
#include "app/worker_threads.h"
#include "runtime/processors.h"
#include "toolkit/application/application.h"
#include "windows/about/about_window.h"
#include "windows/about/ui_about_window.h"
#include "windows/archimedes/archimedes_window.h"
#include "windows/archimedes/ui_archimedes_window.h"
#include "windows/convergence/convergence_window.h"
#include "windows/convergence/ui_convergence_window.h"
#include "windows/edition.h"
#include "windows/help/help_window.h"
#include "windows/help/ui_help_window.h"
#include "windows/leibniz/leibniz_window.h"
#include "windows/leibniz/ui_leibniz_window.h"
#include "windows/main/main_window.h"
#include "windows/main/ui_main_window.h"
#include "windows/program.h"

using namespace tandrel;

namespace {

[[noreturn]] void fail(const QString& what)
{
    std::fprintf(stderr, "tandrel_screenshots: %s\n", qPrintable(what));
    std::exit(1);
}

// A picture of the wrong state is worse than none: every scene checks what it shows.
void expect(bool holds, const QString& what)
{
    if (!holds)
        fail(QStringLiteral("the window is not as expected: ") + what);
}

void expectText(const QString& actual, const QString& expected, const QString& control)
{
    expect(actual == expected, control + QStringLiteral(" reads \"") + actual + QStringLiteral("\", not \"")
                                   + expected + QStringLiteral("\""));
}

// Lets events in until the condition holds, for at most `ms` milliseconds.
template <class Condition>
bool waitFor(Condition holds, int ms = 2000)
{
    const QDeadlineTimer deadline(ms);
    while (!holds() && !deadline.hasExpired())
        QTest::qWait(5);
    return holds();
}

// The window manager frames a window and paints its frame in its own time.
constexpr int kFrameSettleMs = 300;
// A calculation window counts down four or five seconds before it runs; the run itself
// takes well under a second.
constexpr int kCountdownMs = 10000;

// The window of the given class that a click has just opened.
template <class Window>
Window& shownWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<Window*>(widget); window && window->isVisible())
            return *window;
    fail(QStringLiteral("no %1 is open").arg(QLatin1String(Window::staticMetaObject.className())));
}

// Waits until the window is on screen in its frame, then puts it in the top left
// corner, so that every picture is taken in the same place and an enlarged window still
// fits the screen.
void frameForShot(QWidget& window)
{
    if (!QTest::qWaitForWindowExposed(&window))
        fail(window.windowTitle() + QStringLiteral(" never came on screen"));
    if (!waitFor([&window] { return window.frameGeometry() != window.geometry(); }))
        fail(QStringLiteral("no window manager framed ") + window.windowTitle());
    window.move(16, 16);
    QTest::qWait(kFrameSettleMs);
}

// Answers the next message box with the button of the given role, once it is up.
void answerNextMessageBox(QMessageBox::ButtonRole role, int attemptsLeft = 100)
{
    QTimer::singleShot(20, [role, attemptsLeft] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            for (QAbstractButton* button : box->buttons())
                if (box->buttonRole(button) == role) {
                    button->click();
                    return;
                }
            fail(QStringLiteral("the question \"") + box->text() + QStringLiteral("\" has no such answer"));
        }
        if (attemptsLeft == 0)
            fail(QStringLiteral("no question came"));
        answerNextMessageBox(role, attemptsLeft - 1);
    });
}

class Camera {
public:
    explicit Camera(const QDir& folder) : folder_(folder) {}

    // Cuts the window with its frame out of the screen, after giving the window manager
    // settleMs to catch up with a new caption or size.
    void shoot(QWidget& window, const QString& name, int settleMs = kFrameSettleMs)
    {
        QTest::qWait(settleMs);
        const QRect frame = window.frameGeometry();
        const QPixmap picture =
            window.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
        const QString path = folder_.filePath(name + QStringLiteral(".png"));
        if (picture.isNull() || !picture.save(path))
            fail(QStringLiteral("cannot write ") + path);
        std::printf("%s: %s\n", qPrintable(path), qPrintable(window.windowTitle()));
    }

private:
    QDir folder_;
};

void click(QWidget* control)
{
    QTest::mouseClick(control, Qt::LeftButton);
}

void typeCount(MainWindow& main, const QString& count)
{
    main.ui().countBox->selectAll();
    QTest::keyClicks(main.ui().countBox, count);
}

void pressStartTenTimes(MainWindow& main)
{
    for (int press = 0; press < 10; ++press)
        click(main.ui().startButton);
}

// Leaves the program between two scenes as its end does: files closed, windows gone.
void endScene(Program& program)
{
    program.end();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void shootMainWindow(Services& services, Camera& camera)
{
    Program program(Edition::full(), services);
    MainWindow& main = program.showMainWindow();
    frameForShot(main);
    expect(main.windowTitle().startsWith(QStringLiteral("Tandrel - ")), QStringLiteral("Spanish caption"));
    camera.shoot(main, QStringLiteral("main"));

    click(main.ui().languageButton);
    expect(main.ui().languageMenu->isVisible(), QStringLiteral("the language menu is open"));
    QTest::mouseMove(main.ui().englishEntry);
    expect(waitFor([&main] {
               return main.ui().englishEntry->palette().color(QPalette::WindowText) == Qt::white;
           }),
           QStringLiteral("\"Inglés / English\" is highlighted"));
    camera.shoot(main, QStringLiteral("main-language-menu"));

    answerNextMessageBox(QMessageBox::YesRole);
    click(main.ui().englishEntry);
    // The menu stays open after a choice; a second click on the toggle closes it.
    click(main.ui().languageButton);
    expectText(main.windowTitle(), QStringLiteral("Tandrel"), QStringLiteral("the caption"));
    expectText(main.ui().startButton->text(), QStringLiteral("Start calculus"),
               QStringLiteral("startButton"));
    camera.shoot(main, QStringLiteral("main-english"));
    endScene(program);
}

// The method chosen as a person does, with the pointer: the list widens over the
// statistics while it has the focus, its popup open or not, and the time estimate of
// the run reads at a glance.
void shootMethodChoice(Services& services, Camera& camera)
{
    Program program(Edition::full(), services);
    MainWindow& main = program.showMainWindow();
    frameForShot(main);
    typeCount(main, QStringLiteral("1000000000"));
    QComboBox& list = *main.ui().methodList;
    const int wide = list.width() * 3495 / 1695;
    click(&list);
    expect(waitFor([&list] { return list.view()->isVisible(); }), QStringLiteral("the method list opens"));
    expect(list.width() == wide, QStringLiteral("the method list is wide while it is open"));
    camera.shoot(main, QStringLiteral("main-method-list"));

    list.view()->setCurrentIndex(list.model()->index(0, 0));
    QTest::keyClick(list.view(), Qt::Key_Return);
    expect(waitFor([&list] { return !list.view()->isVisible(); }), QStringLiteral("the method list closes"));
    expectText(list.currentText(), QStringLiteral("Algoritmo de Gottfried von Leibniz"),
               QStringLiteral("methodList"));
    expect(list.hasFocus() && list.width() == wide, QStringLiteral("the chosen method shows whole"));
    const QString time = main.ui().estimatedTime->text();
    expect(time.endsWith(QStringLiteral(" minutos")) && !time.contains(u'E'),
           QStringLiteral("the time estimate reads \"") + time + QStringLiteral("\""));
    camera.shoot(main, QStringLiteral("main-leibniz"));
    endScene(program);
}

void shootInvalidCount(Services& services, Camera& camera)
{
    Program program(Edition::full(), services);
    MainWindow& main = program.showMainWindow();
    frameForShot(main);
    typeCount(main, QStringLiteral("abc"));
    expectText(main.ui().estimatedSize->text(), QStringLiteral("Valor inválido"),
               QStringLiteral("estimatedSize"));
    // Shot in the bold phase of the blink, just after its own timer got there.
    expect(waitFor([&main] { return main.ui().countBox->font().bold(); }),
           QStringLiteral("the count box blinks"));
    camera.shoot(main, QStringLiteral("main-invalid-count"), 30);
    endScene(program);
}

void shootLeibnizRun(Services& services, Camera& camera)
{
    Program program(Edition::full(), services);
    MainWindow& main = program.showMainWindow();
    main.ui().methodList->setCurrentIndex(0);
    typeCount(main, QStringLiteral("100000"));
    pressStartTenTimes(main);
    auto& leibniz = shownWindow<LeibnizWindow>();
    frameForShot(leibniz);
    // Five seconds of countdown, then the run.
    expect(waitFor([&leibniz] { return leibniz.ui().cancelButton->text() == QStringLiteral("Terminado..."); },
                   kCountdownMs),
           QStringLiteral("the run came to its end"));
    expectText(leibniz.ui().stepBox->text(), QStringLiteral("100000 decimales de 100000"),
               QStringLiteral("stepBox"));
    expectText(leibniz.ui().approximationBox->text(), QStringLiteral("3,14158265358972"),
               QStringLiteral("approximationBox"));
    camera.shoot(leibniz, QStringLiteral("leibniz"));

    // A right click on the approximation, as the window system reports one.
    QLineEdit& box = *leibniz.ui().approximationBox;
    const QPoint at(box.width() / 3, box.height() / 2);
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, at, box.mapToGlobal(at));
    QCoreApplication::sendEvent(&box, &rightClick);
    QMenu* menu = nullptr;
    expect(waitFor([&menu] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())); }),
           QStringLiteral("the approximation's menu is open"));
    QAction* convergence = nullptr;
    for (QAction* action : menu->actions())
        if (action->text() == QStringLiteral("Ver la convergencia..."))
            convergence = action;
    expect(convergence != nullptr, QStringLiteral("the menu offers the convergence"));
    menu->setActiveAction(convergence);
    camera.shoot(leibniz, QStringLiteral("leibniz-menu"));
    QTest::keyClick(menu, Qt::Key_Return);
    auto& chart = shownWindow<ConvergenceWindow>();
    frameForShot(chart);
    expect(chart.convergence().count == 100000, QStringLiteral("the chart is the run's"));
    camera.shoot(chart, QStringLiteral("convergence"));
    click(chart.ui().valuesButton);
    expect(chart.ui().valuesTable->isVisible(), QStringLiteral("the values are beside the chart"));
    camera.shoot(chart, QStringLiteral("convergence-values"));
    endScene(program);
}

void shootArchimedesRun(Services& services, Camera& camera)
{
    Program program(Edition::full(), services);
    pressStartTenTimes(program.showMainWindow());
    auto& archimedes = shownWindow<ArchimedesWindow>();
    click(archimedes.ui().extraInformationBox);
    frameForShot(archimedes);
    // Four seconds on, the calculation.
    expect(waitFor(
               [&archimedes] {
                   return archimedes.windowTitle().endsWith(QStringLiteral(" (Sumando resultados)"));
               },
               kCountdownMs),
           QStringLiteral("the caption tells of the addition"));
    expectText(archimedes.ui().stepBox->text(), QStringLiteral("10000"), QStringLiteral("stepBox"));
    // The column of step 10000: 4 + 4 = 8, no carry.
    const std::pair<QLabel*, QString> column[] = {
        {archimedes.ui().topDigit, QStringLiteral("4")},
        {archimedes.ui().bottomDigit, QStringLiteral("4")},
        {archimedes.ui().sumDigit, QStringLiteral("8")},
        {archimedes.ui().carryDigit, QStringLiteral("0")},
    };
    for (const auto& [label, digit] : column)
        expectText(label->text(), digit, label->objectName());
    camera.shoot(archimedes, QStringLiteral("archimedes"));
    endScene(program);
}

void shootHelp(Services& services, Camera& camera)
{
    Program program(Edition::full(), services);
    click(program.showMainWindow().ui().helpButton);
    auto& help = shownWindow<HelpWindow>();
    frameForShot(help);
    click(help.ui().introductionButton);
    expectText(help.ui().titleBox->text(), QStringLiteral("Introducción a Pi"), QStringLiteral("titleBox"));
    camera.shoot(help, QStringLiteral("help"));

    help.resize(720, 600);
    click(help.ui().formulasButton);
    expectText(help.ui().titleBox->text(), QStringLiteral("Fórmulas y algoritmos usados en el programa"),
               QStringLiteral("titleBox"));
    camera.shoot(help, QStringLiteral("help-enlarged"));
    endScene(program);
}

void shootAbout(Services& services, Camera& camera)
{
    Program program(Edition::full(), services);
    click(program.showMainWindow().ui().aboutButton);
    auto& about = shownWindow<AboutWindow>();
    QWidget& credits = *about.ui().creditsPanel;
    const int start = credits.y();
    frameForShot(about);
    // The credits scroll a pixel every 10 ms; a click on them holds them still, as it
    // would for a user, when they have come far enough.
    const auto scrollTo = [&](int pixels) {
        QTest::mouseClick(&credits, Qt::LeftButton, {}, QPoint(4, 4));
        expect(waitFor([&] { return start - credits.y() >= pixels; }), QStringLiteral("the credits scroll"));
        QTest::mouseClick(&credits, Qt::LeftButton, {}, QPoint(4, 4));
        const int held = credits.y();
        QTest::qWait(50);
        expect(credits.y() == held, QStringLiteral("a click on the credits holds them still"));
    };
    // Held at once, so that the pictures do not depend on how long the frame took.
    QTest::mouseClick(&credits, Qt::LeftButton, {}, QPoint(4, 4));
    scrollTo(80);
    camera.shoot(about, QStringLiteral("about"));
    scrollTo(190);
    camera.shoot(about, QStringLiteral("about-scrolled"));
    endScene(program);
}

void shootEarlierEdition(Services& services, Camera& camera)
{
    Program program(Edition::earlier(), services);
    MainWindow& main = program.showMainWindow();
    frameForShot(main);
    camera.shoot(main, QStringLiteral("earlier-main"));

    click(main.ui().helpButton);
    auto& help = shownWindow<HelpWindow>();
    frameForShot(help);
    const QString prompt = help.ui().topicText->toPlainText();
    QPushButton* calculating = help.ui().calculatingButton;
    click(calculating);
    expect(calculating->isChecked(), QStringLiteral("\"Calculando...\" is down"));
    expect(help.ui().topicText->toPlainText() != prompt,
           QStringLiteral("\"Calculando...\" loaded its topic"));
    camera.shoot(help, QStringLiteral("earlier-help"));
    endScene(program);
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    if (argc != 2)
        fail(QStringLiteral("usage: tandrel_screenshots FOLDER"));
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        fail(QStringLiteral("the frames come from an X window manager: run scripts/screenshots"));
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.exists())
        fail(folder.path() + QStringLiteral(" is no folder"));
    prepareApplication(QString::fromLatin1(Edition::full().programName()), Edition::full().fileVersion());

    // The result files of the runs go to a folder of their own, which is also the
    // current directory, so the help topics come from the program's data folder.
    const QTemporaryDir scratch;
    if (!scratch.isValid())
        fail(QStringLiteral("no temporary folder"));
    qputenv("TANDREL_DRIVES", QFile::encodeName(scratch.filePath(QStringLiteral("drives"))));
    QDir::setCurrent(scratch.path());
    // The pointer rests in a corner, where it lights nothing up.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QCursor::setPos(screen.bottomRight());

    SystemServices system(leibnizWorkerThreads(std::nullopt, usableProcessorCount()));
    Camera camera(folder);
    shootMainWindow(system.services(), camera);
    shootMethodChoice(system.services(), camera);
    shootInvalidCount(system.services(), camera);
    shootLeibnizRun(system.services(), camera);
    shootArchimedesRun(system.services(), camera);
    shootHelp(system.services(), camera);
    shootAbout(system.services(), camera);
    shootEarlierEdition(system.services(), camera);
    return 0;
}
