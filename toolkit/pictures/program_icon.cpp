// SPDX-License-Identifier: MIT
#include "program_icon.h"

#include <QDir>
#include <QWidget>

namespace tandrel {

QIcon programIcon()
{
    // The PNGs only: the SVG beside them is for the desktop, which has its own reader.
    QIcon icon;
    const QDir pictures(QStringLiteral(":/icons"));
    for (const QString& name : pictures.entryList({QStringLiteral("tandrel-*.png")}, QDir::Files))
        icon.addFile(pictures.filePath(name));
    return icon;
}

void setProgramIcon(QWidget& window)
{
    window.setWindowIcon(programIcon());
}

}  // namespace tandrel
