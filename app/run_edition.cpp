// SPDX-License-Identifier: MIT
#include "run_edition.h"

#include <QApplication>
#include <optional>

#include "app/arguments.h"
#include "app/command_line.h"
#include "app/system_services.h"
#include "app/terminal_voice.h"
#include "app/worker_threads.h"
#include "runtime/processors.h"
#include "runtime/standard_streams.h"
#include "toolkit/application/application.h"
#include "toolkit/application/display_guard.h"
#include "toolkit/application/end_requests.h"
#include "windows/program.h"

namespace tandrel {
namespace {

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
    const TerminalVoice voice(edition.programName(), TerminalVoice::localeLanguage());
    // Read once, before any application: everything but the window works without a
    // display, and the toolkit's own options are known to the reading, so what the
    // toolkit takes out of them later changes nothing of what was read.
    const CommandLine commandLine = readCommandLine(argumentsOf(argc, argv), voice);
    // Without a window the toolkit's options do nothing, and the application never sees
    // them: a window system they named could only fail to start.
    int bareCount = 1;
    std::optional<QCoreApplication> terminal;
    std::optional<QGuiApplication> pictures;
    std::optional<QApplication> windows;
    if (commandLine.request == CommandLine::Request::Convergence && commandLine.picturePath) {
        // Pictures are drawn with the toolkit's fonts, on no display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        handlerBeforePictures = qInstallMessageHandler(keepFailuresOnly);
        pictures.emplace(bareCount, argv);
        qInstallMessageHandler(handlerBeforePictures);
    } else if (commandLine.request != CommandLine::Request::Window) {
        terminal.emplace(bareCount, argv);
    } else {
        const DisplayGuard guard(edition.programName(), displayNamed(commandLine), voice.language(),
                                 displayAnswerSeconds());
        windows.emplace(argc, argv);
    }
    const unsigned threads = leibnizWorkerThreads(commandLine.threads, usableProcessorCount());
    const int status = commandLine.request == CommandLine::Request::Window
                           ? showWindow(edition, commandLine.styleChosen, threads)
                           : answerCommandLine(commandLine, threads, edition, voice);
    return finishStandardStreams(edition.programName(), status, voice.language());
}

}  // namespace tandrel
