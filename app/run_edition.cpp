// SPDX-License-Identifier: MIT
#include "run_edition.h"

#include <QApplication>
#include <optional>

#include "app/command_line.h"
#include "app/system_services.h"
#include "app/worker_threads.h"
#include "runtime/processors.h"
#include "runtime/standard_streams.h"
#include "toolkit/application/application.h"
#include "toolkit/application/display_guard.h"
#include "toolkit/application/end_requests.h"
#include "windows/program.h"

namespace tandrel {
namespace {

QStringList argumentsOf(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// Whether the user named the display, or the window system, that the toolkit is to open.
bool displayNamed(const CommandLine& commandLine)
{
    return commandLine.displayNamed || !qEnvironmentVariableIsEmpty("DISPLAY")
           || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
           || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

// How long the window waits for a display that took the connection to answer: the
// guard's own time, or TANDREL_DISPLAY_WAIT seconds from 1 to 3600 (its test takes 2).
int displayAnswerSeconds()
{
    bool number = false;
    const int seconds = qEnvironmentVariableIntValue("TANDREL_DISPLAY_WAIT", &number);
    return number && seconds >= 1 && seconds <= 3600 ? seconds : DisplayGuard::kAnswerSeconds;
}

// The window, once the toolkit has started it; `styleChosen`: the user chose the style,
// which the toolkit has taken out of the arguments by now. Its Leibniz sums take
// `threads` worker threads.
int showWindow(const Edition& edition, bool styleChosen, unsigned threads)
{
    prepareApplication(QString::fromLatin1(edition.programName()), edition.fileVersion(),
                       styleChosen || !qEnvironmentVariableIsEmpty("QT_STYLE_OVERRIDE"));
    SystemServices system(threads);
    Program program(edition, system.services());
    // A logout, a shutdown or Ctrl+C in the terminal ends the program the way its own
    // exit does.
    EndRequests endRequests;
    QObject::connect(&endRequests, &EndRequests::requested, &program, &Program::end);
    program.showMainWindow();
    return QApplication::exec();
}

QtMessageHandler handlerBeforePictures = nullptr;

// What the toolkit says of the desktop session as it starts without a display (no
// XDG_RUNTIME_DIR, say) does not concern a picture; its failures still do.
void keepFailuresOnly(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        handlerBeforePictures(type, context, text);
}

}  // namespace

int runEdition(int argc, char* argv[], Edition edition)
{
    holdStandardStreams();
    surviveFailedWrites();
    // Read once to choose the application: everything but the window works without a
    // display. Then read with the application there, as the program takes them.
    const CommandLine beforeStart = readCommandLine(argumentsOf(argc, argv));
    std::optional<QCoreApplication> terminal;
    std::optional<QGuiApplication> pictures;
    std::optional<QApplication> windows;
    if (beforeStart.request == CommandLine::Request::Convergence && beforeStart.picturePath) {
        // Pictures are drawn with the toolkit's fonts, on no display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        handlerBeforePictures = qInstallMessageHandler(keepFailuresOnly);
        pictures.emplace(argc, argv);
        qInstallMessageHandler(handlerBeforePictures);
    } else if (beforeStart.request != CommandLine::Request::Window) {
        terminal.emplace(argc, argv);
    } else {
        const DisplayGuard guard(edition.programName(), displayNamed(beforeStart), displayAnswerSeconds());
        windows.emplace(argc, argv);
    }
    const CommandLine commandLine = readCommandLine(QCoreApplication::arguments());
    const unsigned threads = leibnizWorkerThreads(commandLine.threads, usableProcessorCount());
    const int status = commandLine.request == CommandLine::Request::Window
                           ? showWindow(edition, beforeStart.styleChosen, threads)
                           : answerCommandLine(commandLine, threads, edition);
    return finishStandardStreams(edition.programName(), status);
}

}  // namespace tandrel
