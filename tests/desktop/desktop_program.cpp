// SPDX-License-Identifier: MIT
#include "desktop_program.h"

#include <QProcessEnvironment>
#include <QTest>

namespace tandrel::testing {
namespace {

// A ceiling, not a delay: each wait returns as soon as its condition holds, so only one that fails
// takes the full 20 seconds.
constexpr int kComingMs = 20'000;

}  // namespace

// Starts the process and returns without waiting for it; the waits for windows and controls cover
// its start-up.
DesktopProgram::DesktopProgram(const char* name, ScreenReader& reader) : reader_(reader)
{
    // The system's environment is the base, so that the child inherits the display and the session
    // bus it needs.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    environment.insert(QStringLiteral("TANDREL_DRIVES"), QString::fromStdString(drives.path().string()));
    process_.setProcessEnvironment(environment);
    process_.setWorkingDirectory(QString::fromStdString(drives.path().string()));
    process_.setProcessChannelMode(QProcess::ForwardedChannels);
    process_.start(QStringLiteral(TANDREL_PROGRAM_DIR "/") + QString::fromLatin1(name), {});
}

DesktopProgram::~DesktopProgram()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    // Asks the program to end first and kills it only after 10 seconds. The second wait lets the
    // killed process be gone before the QProcess is destroyed.
    process_.terminate();
    if (!process_.waitForFinished(10'000)) {
        process_.kill();
        process_.waitForFinished();
    }
}

std::optional<Accessible> DesktopProgram::application()
{
    // The state has to be tested first: a process that is not running has the id 0, which the
    // reader takes as this test's own process.
    return process_.state() == QProcess::Running ? reader_.application(process_.processId()) : std::nullopt;
}

std::optional<Accessible> DesktopProgram::window(const QString& caption)
{
    const std::optional<Accessible> program = application();
    if (!program)
        return std::nullopt;
    for (const Accessible& window : reader_.children(*program))
        if (reader_.name(window) == caption)
            return window;
    return std::nullopt;
}

bool DesktopProgram::waitForWindow(const QString& caption)
{
    return QTest::qWaitFor([&] { return window(caption).has_value(); }, kComingMs);
}

bool DesktopProgram::waitUntilClosed(const QString& caption)
{
    // Also true once the program has ended, since window() then finds nothing.
    return QTest::qWaitFor([&] { return !window(caption).has_value(); }, kComingMs);
}

std::optional<Accessible> DesktopProgram::control(const QString& caption, const QString& role,
                                                  const QString& name)
{
    // Filled by the last poll, so it holds the control on success and nothing after a time-out.
    std::optional<Accessible> found;
    (void)QTest::qWaitFor(
        [&] {
            const std::optional<Accessible> shown = window(caption);
            found = shown ? reader_.find(*shown, role, name) : std::nullopt;
            return found.has_value();
        },
        kComingMs);
    return found;
}

bool DesktopProgram::type(const QStringList& keys)
{
    return QProcess::execute(QStringLiteral("xdotool"), QStringList{QStringLiteral("key")} + keys) == 0;
}

std::optional<int> DesktopProgram::waitForItsEnd()
{
    // A time-out and a crash both give nothing; an exit code is returned only for a normal exit.
    if (!QTest::qWaitFor([&] { return process_.state() == QProcess::NotRunning; }, kComingMs))
        return std::nullopt;
    return process_.exitStatus() == QProcess::NormalExit ? std::optional<int>(process_.exitCode())
                                                         : std::nullopt;
}

}  // namespace tandrel::testing
