// SPDX-License-Identifier: MIT
#include "command_line.h"

#include <QCommandLineParser>
#include <cstdio>

#include "editions/terminal_runs.h"

namespace tandrel {
namespace {

void print(std::FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
}

}  // namespace

CommandLine readCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    const QCommandLineOption leibniz(QStringLiteral("leibniz"), {}, QStringLiteral("N"));
    const QCommandLineOption archimedes(QStringLiteral("archimedes"));
    parser.addOptions({help, version, leibniz, archimedes});

    CommandLine commandLine;
    if (!parser.parse(arguments)) {
        commandLine.request = CommandLine::Request::Mistake;
        if (!parser.unknownOptionNames().isEmpty())
            commandLine.mistake =
                QStringLiteral("opción desconocida «%1»").arg(parser.unknownOptionNames().first());
        else if (arguments.last() == QStringLiteral("--leibniz"))
            commandLine.mistake = QStringLiteral("falta el número de términos tras --leibniz");
        else
            commandLine.mistake = QStringLiteral("a una opción le sobra el valor que se le ha dado");
        return commandLine;
    }
    const int asked =
        parser.isSet(help) + parser.isSet(version) + parser.isSet(leibniz) + parser.isSet(archimedes);
    if (!parser.positionalArguments().isEmpty()) {
        commandLine.request = CommandLine::Request::Mistake;
        commandLine.mistake =
            QStringLiteral("argumento inesperado «%1»").arg(parser.positionalArguments().first());
    } else if (asked > 1) {
        commandLine.request = CommandLine::Request::Mistake;
        commandLine.mistake = QStringLiteral("las opciones no se combinan: elija una");
    } else if (parser.isSet(help)) {
        commandLine.request = CommandLine::Request::Help;
    } else if (parser.isSet(version)) {
        commandLine.request = CommandLine::Request::Version;
    } else if (parser.isSet(leibniz)) {
        commandLine.request = CommandLine::Request::Leibniz;
        commandLine.count = parser.value(leibniz);
    } else if (parser.isSet(archimedes)) {
        commandLine.request = CommandLine::Request::Archimedes;
    }
    return commandLine;
}

QString usageText(const Edition& edition)
{
    const QString name = QString::fromLatin1(edition.programName());
    const QString count = edition.fixedLeibnizCount()
                              ? QStringLiteral("                  (esta edición suma siempre %1 términos)\n")
                                    .arg(*edition.fixedLeibnizCount())
                              : QString();
    return QStringLiteral(
               "Uso: %1 [opción]\n"
               "Aproximaciones de Pi. Sin opciones abre la ventana principal.\n"
               "\n"
               "Opciones:\n"
               "  --leibniz N     suma N términos de la serie de Leibniz, escribe C:\\tandrel1.txt\n"
               "                  e imprime sus dos líneas\n")
               .arg(name)
           + count
           + QStringLiteral(
               "  --archimedes    calcula las cotas de Arquímedes 22/7 y 223/71, escribe\n"
               "                  E:\\tandrel_num_b.txt y E:\\zz_sumadepi.txt e imprime la suma\n"
               "  -h, --help      muestra esta ayuda\n"
               "  -v, --version   muestra la versión\n"
               "\n"
               "Las unidades C: y E: son carpetas de $TANDREL_DRIVES, o de ~/Tandrel.\n"
               "Estado de salida: 0 si todo fue bien, 1 si un resultado no se pudo guardar\n"
               "o el cálculo se interrumpió, 2 si las opciones o el número no son válidos.\n");
}

int answerCommandLine(const CommandLine& commandLine, const Edition& edition)
{
    switch (commandLine.request) {
    case CommandLine::Request::Help:
        print(stdout, usageText(edition));
        return 0;
    case CommandLine::Request::Version:
        print(stdout, QString::fromLatin1(edition.programName()) + QStringLiteral(" ") + edition.fileVersion()
                          + QStringLiteral("\n"));
        return 0;
    case CommandLine::Request::Mistake:
        print(stderr, QString::fromLatin1(edition.programName()) + QStringLiteral(": ") + commandLine.mistake
                          + QStringLiteral("\n\n") + usageText(edition));
        return 2;
    case CommandLine::Request::Leibniz:
        return runLeibnizInTerminal(commandLine.count, edition);
    case CommandLine::Request::Archimedes:
        return runArchimedesInTerminal(edition);
    case CommandLine::Request::Window:
        break;
    }
    return 0;
}

}  // namespace tandrel
