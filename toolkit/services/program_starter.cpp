// SPDX-License-Identifier: MIT
#include "program_starter.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

namespace tandrel {

// Starts a program by absolute path only, detached, so that it runs on after this one ends.
bool QtProgramStarter::start(const QString& executable)
{
    if (!QFileInfo(executable).isAbsolute())
        return false;
    return QProcess::startDetached(executable, {});
}

// Qt finds the folder through the application object, which must exist first.
QString executableBesideThisProgram(const QString& name)
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
}

}  // namespace tandrel
