// SPDX-License-Identifier: MIT
#include "display_guard.h"

#include <QString>
#include <QStringList>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace tandrel {
namespace {

// While the guard lives, its own message handler holds back what the toolkit reports, and a second
// thread waits out the allowed seconds. A fatal message or the timeout ends the process with one
// line on standard error; the destructor instead stops the wait, restores the earlier handler and
// passes on the held messages in order. The handler is a plain function with no object, so its
// settings and the held list are file-wide, which allows one guard at a time.
struct HeldMessage {
    QtMsgType type;
    QString text;
};

QtMessageHandler previousHandler = nullptr;
const char* guardedProgram = "";
bool guardedDisplayNamed = false;
Language guardedLanguage = Language::Spanish;

QString inLanguage(const char* spanish, const char* english)
{
    return QString::fromUtf8(guardedLanguage == Language::Spanish ? spanish : english);
}

std::vector<HeldMessage>& heldMessages()
{
    static std::vector<HeldMessage> messages;
    return messages;
}

[[noreturn]] void endWithoutWindow(const QString& reason)
{
    std::fprintf(stderr, "%s: %s: %s\n", guardedProgram,
                 qPrintable(inLanguage("no se puede abrir la ventana", "cannot open the window")),
                 qPrintable(reason));
    std::fflush(stderr);
    // Runs no destructors or exit handlers, since the watch thread may come here while the main
    // thread is still stuck connecting.
    std::_Exit(1);
}

// What the toolkit said of its failure, on one line: what it reported on the way, and the
// window systems it has, which its last words list.
QString toolkitReason(const QString& lastWords)
{
    // A held warning "No connection." and a last line "Available platform plugins are: xcb." give
    // "No connection; Available platform plugins are: xcb". Only when neither source yields
    // anything do the whole last words stand in.
    QStringList parts;
    for (const HeldMessage& message : heldMessages())
        if (message.type != QtDebugMsg)
            parts << message.text.simplified();
    for (const QString& line : lastWords.split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("Available platform plugins")))
            parts << line.simplified();
    if (parts.isEmpty())
        parts << lastWords.simplified();
    for (QString& part : parts)
        if (part.endsWith(QLatin1Char('.')))
            part.chop(1);
    return parts.join(QStringLiteral("; "));
}

void holdOrEnd(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type != QtFatalMsg) {
        heldMessages().push_back({type, text});
        return;
    }
    if (!guardedDisplayNamed)
        endWithoutWindow(inLanguage("no hay pantalla a la que conectarse (DISPLAY o WAYLAND_DISPLAY)",
                                    "there is no display to connect to (DISPLAY or WAYLAND_DISPLAY)"));
    endWithoutWindow(toolkitReason(text));
}

// The display the user named in the environment, for the line on one that does not answer.
QString namedDisplay()
{
    // DISPLAY wins when both are set, and an empty variable counts as unset. The trailing blank
    // belongs to the name, so the sentence stays well spaced without one.
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (!qEnvironmentVariableIsEmpty(variable))
            return inLanguage("«%1» ", "'%1' ").arg(qEnvironmentVariable(variable));
    return {};
}

}  // namespace

DisplayGuard::DisplayGuard(const char* programName, bool displayNamed, Language language, int answerSeconds)
{
    guardedProgram = programName;
    guardedDisplayNamed = displayNamed;
    guardedLanguage = language;
    previousHandler = qInstallMessageHandler(holdOrEnd);
    // The name is read here, in the constructing thread and after the language is set; the new
    // thread gets a copy.
    watch_ = std::thread([this, display = namedDisplay(), answerSeconds] {
        std::unique_lock lock(mutex_);
        // The predicate covers a guard that goes before the wait begins, as well as spurious
        // wakeups.
        if (!connected_.wait_for(lock, std::chrono::seconds(answerSeconds), [this] { return done_; }))
            endWithoutWindow(inLanguage("la pantalla %1no ha respondido en %2 segundos",
                                        "the display %1has not answered in %2 seconds")
                                 .arg(display)
                                 .arg(answerSeconds));
    });
}

DisplayGuard::~DisplayGuard()
{
    {
        const std::lock_guard lock(mutex_);
        done_ = true;
    }
    connected_.notify_one();
    watch_.join();
    // Restored before the loop, so that a message raised during it does not grow the list being
    // walked.
    qInstallMessageHandler(previousHandler);
    const QMessageLogContext context;
    for (const HeldMessage& message : heldMessages()) {
        if (previousHandler)
            previousHandler(message.type, context, message.text);
        else
            std::fprintf(stderr, "%s\n", qPrintable(message.text));
    }
    heldMessages().clear();
}

}  // namespace tandrel
