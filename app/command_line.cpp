// SPDX-License-Identifier: MIT
#include "command_line.h"

#include <QCommandLineParser>
#include <algorithm>
#include <array>
#include <cstdio>

#include "app/terminal_runs.h"
#include "app/terminal_text.h"
#include "app/worker_threads.h"
#include "engine/leibniz/run.h"
#include "runtime/standard_streams.h"

namespace tandrel {
namespace {

void print(std::FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toLocal8Bit();
    if (stream == stdout)
        writeStandardOutput({bytes.constData(), static_cast<std::size_t>(bytes.size())});
    else
        std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
}

struct ToolkitOption {
    const char* name;
    bool takesValue;
};

// The options every program of the toolkit takes, which the toolkit removes from the
// arguments as it starts a window; the program knows them so that they are no mistake
// where it makes none.
constexpr std::array kToolkitOptions = {
    ToolkitOption{"platform", true},
    ToolkitOption{"platformpluginpath", true},
    ToolkitOption{"platformtheme", true},
    ToolkitOption{"plugin", true},
    ToolkitOption{"qwindowgeometry", true},
    ToolkitOption{"qwindowicon", true},
    ToolkitOption{"qwindowtitle", true},
    ToolkitOption{"session", true},
    ToolkitOption{"display", true},
    ToolkitOption{"geometry", true},
    ToolkitOption{"name", true},
    ToolkitOption{"title", true},
    ToolkitOption{"style", true},
    ToolkitOption{"stylesheet", true},
    ToolkitOption{"qmljsdebugger", true},
    ToolkitOption{"reverse", false},
    ToolkitOption{"widgetcount", false},
};

QString quoted(const QString& typed)
{
    return QStringLiteral("«%1»").arg(shownOnATerminal(typed));
}

QString threadRange()
{
    return QStringLiteral("ha de ser un entero de 1 a %1").arg(kMostThreads);
}

// Why parsing failed: an option of the program's or the toolkit's without its value at
// the end, or a value given to an option that takes none.
QString parseMistake(const QCommandLineParser& parser, const QStringList& arguments,
                     const QList<QCommandLineOption>& options)
{
    if (!parser.unknownOptionNames().isEmpty())
        return QStringLiteral("opción desconocida %1").arg(quoted(parser.unknownOptionNames().first()));
    QString last = arguments.last();
    while (last.startsWith(QLatin1Char('-')))
        last.remove(0, 1);
    if (last == QStringLiteral("leibniz"))
        return QStringLiteral("falta el número de términos tras --leibniz");
    if (last == QStringLiteral("threads"))
        return QStringLiteral("falta el número de hilos tras --threads");
    if (last == QStringLiteral("convergence"))
        return QStringLiteral("falta el número de términos tras --convergence");
    if (last == QStringLiteral("plot"))
        return QStringLiteral("falta el archivo de la imagen tras --plot");
    for (const QCommandLineOption& option : options)
        if (option.names().contains(last) && !option.valueName().isEmpty())
            return QStringLiteral("falta el valor tras %1").arg(quoted(arguments.last()));
    return QStringLiteral("a una opción le sobra el valor que se le ha dado");
}

}  // namespace

CommandLine readCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    const QCommandLineOption leibniz(QStringLiteral("leibniz"), {}, QStringLiteral("N"));
    const QCommandLineOption archimedes(QStringLiteral("archimedes"));
    const QCommandLineOption threads(QStringLiteral("threads"), {}, QStringLiteral("N"));
    const QCommandLineOption convergence(QStringLiteral("convergence"), {}, QStringLiteral("N"));
    const QCommandLineOption csv(QStringLiteral("csv"));
    const QCommandLineOption plot(QStringLiteral("plot"), {}, QStringLiteral("ARCHIVO"));
    const QList<QCommandLineOption> own = {help,    version,     leibniz, archimedes,
                                           threads, convergence, csv,     plot};
    QList<QCommandLineOption> all = own;
    for (const ToolkitOption& option : kToolkitOptions)
        all.append(QCommandLineOption(QString::fromLatin1(option.name), {},
                                      option.takesValue ? QStringLiteral("value") : QString()));
    parser.addOptions(all);

    CommandLine commandLine;
    commandLine.request = CommandLine::Request::Mistake;
    if (!parser.parse(arguments)) {
        commandLine.mistake = parseMistake(parser, arguments, all);
        return commandLine;
    }
    if (!parser.positionalArguments().isEmpty()) {
        commandLine.mistake =
            QStringLiteral("argumento inesperado %1").arg(quoted(parser.positionalArguments().first()));
        return commandLine;
    }
    const QStringList given = parser.optionNames();
    for (const QCommandLineOption& option : own) {
        const auto times = std::count_if(given.begin(), given.end(),
                                         [&](const QString& name) { return option.names().contains(name); });
        if (times > 1) {
            commandLine.mistake =
                QStringLiteral("la opción --%1 se ha dado más de una vez").arg(option.names().last());
            return commandLine;
        }
    }
    const int asked = parser.isSet(help) + parser.isSet(version) + parser.isSet(leibniz)
                      + parser.isSet(archimedes) + parser.isSet(convergence);
    if (asked > 1) {
        commandLine.mistake = QStringLiteral("las opciones no se combinan: elija una");
        return commandLine;
    }
    if ((parser.isSet(csv) || parser.isSet(plot)) && !parser.isSet(convergence)) {
        commandLine.mistake = QStringLiteral("--csv y --plot van con --convergence");
        return commandLine;
    }
    if (parser.isSet(threads)) {
        commandLine.threads = readThreadCount(parser.value(threads).toStdString());
        if (!commandLine.threads) {
            commandLine.mistake =
                QStringLiteral("el número de hilos no es válido (%1): ").arg(quoted(parser.value(threads)))
                + threadRange();
            return commandLine;
        }
    }
    if (const QString setting = qEnvironmentVariable("TANDREL_THREADS"); !setting.isEmpty()) {
        const std::optional<unsigned> fromEnvironment = readThreadCount(setting.toStdString());
        if (!fromEnvironment) {
            commandLine.mistake =
                QStringLiteral("TANDREL_THREADS no es un número de hilos válido (%1): ").arg(quoted(setting))
                + threadRange();
            return commandLine;
        }
        // The command line outweighs the environment.
        if (!commandLine.threads)
            commandLine.threads = fromEnvironment;
    }

    commandLine.displayNamed =
        parser.isSet(QStringLiteral("display")) || parser.isSet(QStringLiteral("platform"));
    commandLine.styleChosen = parser.isSet(QStringLiteral("style"));
    if (parser.isSet(help)) {
        commandLine.request = CommandLine::Request::Help;
    } else if (parser.isSet(version)) {
        commandLine.request = CommandLine::Request::Version;
    } else if (parser.isSet(leibniz)) {
        commandLine.request = CommandLine::Request::Leibniz;
        commandLine.count = parser.value(leibniz);
    } else if (parser.isSet(archimedes)) {
        commandLine.request = CommandLine::Request::Archimedes;
    } else if (parser.isSet(convergence)) {
        commandLine.request = CommandLine::Request::Convergence;
        commandLine.count = parser.value(convergence);
        commandLine.csv = parser.isSet(csv);
        if (parser.isSet(plot))
            commandLine.picturePath = parser.value(plot);
    } else {
        commandLine.request = CommandLine::Request::Window;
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
                 "  --convergence N la convergencia de la serie hasta N términos (de 1 a %2):\n"
                 "                  imprime 4 x S_k, su error frente a Pi y sus decimales exactos en\n"
                 "                  cada potencia de diez y en N, y los de 22/7 y 223/71\n"
                 "  --csv           con --convergence: la tabla en valores separados por comas\n"
                 "  --plot ARCHIVO  con --convergence: guarda el gráfico del error en ARCHIVO,\n"
                 "                  una imagen PNG o SVG según termine en .png o en .svg\n"
                 "  --threads N     suma la serie en N hilos de trabajo (de 1 a %1), también en la\n"
                 "                  ventana; sin ella, $TANDREL_THREADS, o uno menos que los\n"
                 "                  procesadores en los que puede ejecutarse el programa\n"
                 "  -h, --help      muestra esta ayuda\n"
                 "  -v, --version   muestra la versión\n"
                 "\n"
                 "Con la ventana valen las opciones de Qt (-platform, -style, -display, -reverse,\n"
                 "-qwindowgeometry...).\n"
                 "Las unidades C: y E: son carpetas de $TANDREL_DRIVES, o de ~/Tandrel.\n"
                 "Estado de salida: 0 si todo fue bien, 1 si un resultado no se pudo guardar,\n"
                 "la salida no se pudo escribir o el cálculo se interrumpió, 2 si las opciones\n"
                 "o el número no son válidos.\n")
                 .arg(kMostThreads)
                 .arg(kLargestWholeCount);
}

int answerCommandLine(const CommandLine& commandLine, unsigned threads, const Edition& edition)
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
        return runLeibnizInTerminal(commandLine.count, threads, edition);
    case CommandLine::Request::Archimedes:
        return runArchimedesInTerminal(edition);
    case CommandLine::Request::Convergence:
        return runConvergenceInTerminal(commandLine.count, commandLine.csv, commandLine.picturePath, threads,
                                        edition);
    case CommandLine::Request::Window:
        break;
    }
    return 0;
}

}  // namespace tandrel
