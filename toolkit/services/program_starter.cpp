// SPDX-License-Identifier: MIT
#include "program_starter.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

namespace tandrel {

bool QtProgramStarter::start(const QString& executable)
{
    if (!QFileInfo(executable).isAbsolute())
        return false;
    return QProcess::startDetached(executable, {});
}

QString executableBesideThisProgram(const QString& name)
{
#ifdef Q_OS_WIN
    const QString ending = QStringLiteral(".exe");
#else
    const QString ending;
#endif
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + name + ending;
}

}  // namespace tandrel
