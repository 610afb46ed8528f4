// SPDX-License-Identifier: MIT
// Build step: writes the program's icon as tandrel.svg and as tandrel-N.png for each
// size N given, into the folder given first.
#include <QDir>
#include <QFile>
#include <cstdio>

#include "toolkit/pictures/icon/program_icon_art.h"

// Turns the shared icon drawing into files: it makes the output folder, writes the SVG, then one
// PNG for each size argument, and stops with a message at the first failure. Wrong arguments exit
// with 2, a folder or file that cannot be written with 1. Sizes are checked as their turn comes,
// so files written before a bad one stay in place.
int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_program_icons OUTPUT_FOLDER SIZE...\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // Creates missing parents too, and succeeds when the folder already exists.
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "make_program_icons: cannot create %s\n", argv[1]);
        return 1;
    }
    QFile svg(folder.filePath(QStringLiteral("tandrel.svg")));
    if (!svg.open(QIODevice::WriteOnly) || svg.write(tandrel::programIconSvg()) < 0) {
        std::fprintf(stderr, "make_program_icons: cannot write %s\n", qPrintable(svg.fileName()));
        return 1;
    }
    for (int i = 2; i < argc; ++i) {
        bool isNumber = false;
        const int size = QString::fromLocal8Bit(argv[i]).toInt(&isNumber);
        if (!isNumber || size <= 0) {
            std::fprintf(stderr, "make_program_icons: %s is no size\n", argv[i]);
            return 2;
        }
        const QString path = folder.filePath(QStringLiteral("tandrel-%1.png").arg(size));
        if (!tandrel::programIconImage(size).save(path, "PNG")) {
            std::fprintf(stderr, "make_program_icons: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
