// SPDX-License-Identifier: MIT
#include "run_edition.h"

#include <QApplication>
#include <optional>

#include "editions/command_line.h"
#include "editions/system_services.h"
#include "platform/toolkit/application.h"
#include "platform/toolkit/display_guard.h"
#include "platform/toolkit/end_requests.h"
#include "windows/program.h"

namespace tandrel {

int runEdition(int argc, char* argv[], Edition edition)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine commandLine = readCommandLine(arguments);
    if (commandLine.request != CommandLine::Request::Window) {
        // Everything but the window works without a display.
        const QCoreApplication application(argc, argv);
        return answerCommandLine(commandLine, edition);
    }

    std::optional<QApplication> application;
    {
        const DisplayGuard guard(edition.programName());
        application.emplace(argc, argv);
    }
    prepareApplication(QString::fromLatin1(edition.programName()), edition.fileVersion());
    SystemServices system;
    Program program(edition, system.services());
    // A logout, a shutdown or Ctrl+C in the terminal ends the program the way its own
    // exit does.
    EndRequests endRequests;
    QObject::connect(&endRequests, &EndRequests::requested, &program, &Program::end);
    program.showMainWindow();
    return QApplication::exec();
}

}  // namespace tandrel
