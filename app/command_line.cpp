// SPDX-License-Identifier: MIT
#include "command_line.h"

#include <QCommandLineParser>
#include <algorithm>
#include <array>
#include <cstdio>

#include "app/terminal_runs.h"
#include "app/terminal_voice.h"
#include "app/worker_threads.h"
#include "engine/leibniz/run.h"
#include "runtime/standard_streams.h"

namespace tandrel {
namespace {

// Turns the program's arguments into one CommandLine, and answers on the terminal each request
// that needs no window. readCommandLine parses, checks and stops at the first mistake, whose text
// it builds with parseMistake or threadRange and leaves in the result. answerCommandLine later
// acts on that result: it prints the usage or the version, hands the mistake to the voice, or
// starts the run asked for, and gives back a status. The two share nothing but the CommandLine, so
// an application can be set up between them to suit the request.
void print(const QString& text)
{
    // The view passed on points into this array, which has to live until the write returns.
    const QByteArray bytes = text.toUtf8();
    writeStandardOutput({bytes.constData(), static_cast<std::size_t>(bytes.size())});
}

// An option's name without its dashes, and whether the word after it belongs to it. In "-platform
// offscreen" the parser takes "offscreen" as the value; with takesValue false that word would be
// left over and refused as an unexpected argument.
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

// The second half of a sentence about a bad number of threads, hence its small first letter. It
// serves both --threads and TANDREL_THREADS, so the two state the same range.
QString threadRange(const TerminalVoice& voice)
{
    return voice
        .inLanguage(QStringLiteral("ha de ser un entero de 1 a %1"),
                    QStringLiteral("it must be a whole number from 1 to %1"))
        .arg(kMostThreads);
}

// The name of the option an argument gives ("leibniz" for "--leibniz=5" or "-leibniz").
QString optionName(QString argument)
{
    // Any number of dashes goes, since one and two mean the same here. The argument is taken by
    // value, so the caller's list stays as it was.
    while (argument.startsWith(QLatin1Char('-')))
        argument.remove(0, 1);
    // Cuts at the first equals sign only: "--plot=a=b.png" gives "plot". Without such a sign the
    // whole word is the name.
    return argument.section(QLatin1Char('='), 0, 0);
}

// Why parsing failed: an option that is none of the program's or the toolkit's, one
// without its value at the end, or a value given to an option that takes none. Each
// named as it was typed.
QString parseMistake(const QCommandLineParser& parser, const QStringList& arguments,
                     const QList<QCommandLineOption>& options, const TerminalVoice& voice)
{
    // Finds the first argument that gives this option and returns it with its dashes but without
    // its value: for the name "foo", "--foo=3" gives "--foo". The search skips the first argument,
    // which is the program's own name.
    const auto typed = [&](const QString& name) {
        for (const QString& argument : arguments.mid(1))
            if (argument.startsWith(QLatin1Char('-')) && optionName(argument) == name)
                return argument.section(QLatin1Char('='), 0, 0);
        // No argument matches, so the bare name has to do.
        return name;
    };
    // The parser lists unknown options by name, so they are answered first; the cases below have
    // to be worked out from the arguments themselves.
    if (!parser.unknownOptionNames().isEmpty())
        return voice.inLanguage(QStringLiteral("opción desconocida %1"), QStringLiteral("unknown option %1"))
            .arg(voice.quoted(typed(parser.unknownOptionNames().first())));
    const QString last = optionName(arguments.last());
    if (last == QStringLiteral("leibniz") || last == QStringLiteral("convergence"))
        return voice
            .inLanguage(QStringLiteral("falta el número de términos tras --%1"),
                        QStringLiteral("the number of terms is missing after --%1"))
            .arg(last);
    if (last == QStringLiteral("threads"))
        return voice.inLanguage(QStringLiteral("falta el número de hilos tras --threads"),
                                QStringLiteral("the number of threads is missing after --threads"));
    if (last == QStringLiteral("plot"))
        return voice.inLanguage(QStringLiteral("falta el archivo de la imagen tras --plot"),
                                QStringLiteral("the picture's file is missing after --plot"));
    // The program's own options that take a value have their wording above, so those that match
    // here are the toolkit's. A value name that is not empty marks an option that takes a value:
    // "-style" as the last word matches, "-reverse" does not.
    for (const QCommandLineOption& option : options)
        if (option.names().contains(last) && !option.valueName().isEmpty())
            return voice
                .inLanguage(QStringLiteral("falta el valor tras %1"),
                            QStringLiteral("the value is missing after %1"))
                .arg(voice.quoted(arguments.last()));
    for (const QString& argument : arguments.mid(1))
        if (argument.startsWith(QLatin1Char('-')) && argument.contains(QLatin1Char('=')))
            return voice
                .inLanguage(QStringLiteral("la opción %1 no lleva valor (%2)"),
                            QStringLiteral("option %1 takes no value (%2)"))
                .arg(typed(optionName(argument)), voice.quoted(argument));
    // The last resort, which names no option because no argument fitted the cases above.
    return voice.inLanguage(QStringLiteral("a una opción le sobra el valor que se le ha dado"),
                            QStringLiteral("an option was given a value it does not take"));
}

}  // namespace

// The list must start with the program's name, as argv does: the parser skips it, and so does the
// search for mistakes. The checks go from the form of the arguments to their meaning: parsing,
// stray words, repeated options, requests that clash, --csv or --plot alone, and last the threads.
// Each returns at once, so the user hears of one mistake at a time, and the fields after the
// threads are filled only when all the checks have passed.
CommandLine readCommandLine(const QStringList& arguments, const TerminalVoice& voice)
{
    QCommandLineParser parser;
    // By default the parser would read "-style" as the five options s, t, y, l and e.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // The long name stands last because the messages below name an option by names().last().
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    // The third argument names the value, and its presence is what makes the option take one. The
    // descriptions stay empty, as the help comes from usageText and not from the parser.
    const QCommandLineOption leibniz(QStringLiteral("leibniz"), {}, QStringLiteral("N"));
    const QCommandLineOption archimedes(QStringLiteral("archimedes"));
    const QCommandLineOption threads(QStringLiteral("threads"), {}, QStringLiteral("N"));
    const QCommandLineOption convergence(QStringLiteral("convergence"), {}, QStringLiteral("N"));
    const QCommandLineOption csv(QStringLiteral("csv"));
    const QCommandLineOption plot(QStringLiteral("plot"), {}, QStringLiteral("ARCHIVO"));
    // Kept apart from the toolkit's options because only these are checked for repetition; a
    // toolkit option given twice is left to the toolkit.
    const QList<QCommandLineOption> own = {help,    version,     leibniz, archimedes,
                                           threads, convergence, csv,     plot};
    QList<QCommandLineOption> all = own;
    for (const ToolkitOption& option : kToolkitOptions)
        all.append(QCommandLineOption(QString::fromLatin1(option.name), {},
                                      option.takesValue ? QStringLiteral("value") : QString()));
    parser.addOptions(all);

    CommandLine commandLine;
    // Set beforehand, so that each early return below has only its text to add. Past the checks,
    // every branch of the final choice replaces it.
    commandLine.request = CommandLine::Request::Mistake;
    // parse() only reports failure, where process() would print its own message and end the
    // program.
    if (!parser.parse(arguments)) {
        commandLine.mistake = parseMistake(parser, arguments, all, voice);
        return commandLine;
    }
    // The values of the toolkit's options are already taken by then, so what remains is a word
    // that belongs to no option, such as "foo" in "-reverse foo".
    if (!parser.positionalArguments().isEmpty()) {
        commandLine.mistake = voice
                                  .inLanguage(QStringLiteral("argumento inesperado %1"),
                                              QStringLiteral("unexpected argument %1"))
                                  .arg(voice.quoted(parser.positionalArguments().first()));
        return commandLine;
    }
    const QStringList given = parser.optionNames();
    for (const QCommandLineOption& option : own) {
        // optionNames() repeats a name for each time it was given, and in the form typed.
        // Comparing with all the names of an option makes "-h --help" count as two of the same.
        const auto times = std::count_if(given.begin(), given.end(),
                                         [&](const QString& name) { return option.names().contains(name); });
        if (times > 1) {
            commandLine.mistake = voice
                                      .inLanguage(QStringLiteral("la opción --%1 se ha dado más de una vez"),
                                                  QStringLiteral("option --%1 is given more than once"))
                                      .arg(option.names().last());
            return commandLine;
        }
    }
    QStringList asked;
    // At most one request may be set. Those found are listed in this order, not in the order
    // typed, and the message names the first two: "--archimedes --leibniz 5 --help" complains of
    // --help and --leibniz.
    for (const QCommandLineOption* request : {&help, &version, &leibniz, &archimedes, &convergence})
        if (parser.isSet(*request))
            asked << QStringLiteral("--") + request->names().last();
    if (asked.size() > 1) {
        commandLine.mistake = voice
                                  .inLanguage(QStringLiteral("%1 y %2 no se combinan: elija una"),
                                              QStringLiteral("%1 and %2 do not go together: choose one"))
                                  .arg(asked[0], asked[1]);
        return commandLine;
    }
    if ((parser.isSet(csv) || parser.isSet(plot)) && !parser.isSet(convergence)) {
        commandLine.mistake = voice.inLanguage(QStringLiteral("--csv y --plot van con --convergence"),
                                               QStringLiteral("--csv and --plot go with --convergence"));
        return commandLine;
    }
    // Checked even beside --help or --version, unlike the variable below.
    if (parser.isSet(threads)) {
        commandLine.threads = readThreadCount(parser.value(threads).toStdString());
        if (!commandLine.threads) {
            // Each half has its own %1 filled before the two are joined. Joined first, a single
            // arg() would put the typed value in both places.
            commandLine.mistake = voice
                                      .inLanguage(QStringLiteral("el número de hilos no es válido (%1): "),
                                                  QStringLiteral("the number of threads is not valid (%1): "))
                                      .arg(voice.quoted(parser.value(threads)))
                                  + threadRange(voice);
            return commandLine;
        }
    }
    // Asking for the usage or the version needs no threads.
    if (const QString setting = qEnvironmentVariable("TANDREL_THREADS");
        !parser.isSet(help) && !parser.isSet(version) && !setting.isEmpty()) {
        // Read even when --threads has given a valid number, so a bad value in the environment is
        // a mistake in that case too. An empty variable counts as unset.
        const std::optional<unsigned> fromEnvironment = readThreadCount(setting.toStdString());
        if (!fromEnvironment) {
            commandLine.mistake =
                voice
                    .inLanguage(QStringLiteral("TANDREL_THREADS no es un número de hilos válido (%1): "),
                                QStringLiteral("TANDREL_THREADS is no valid number of threads (%1): "))
                    .arg(voice.quoted(setting))
                + threadRange(voice);
            return commandLine;
        }
        // The command line outweighs the environment.
        if (!commandLine.threads)
            commandLine.threads = fromEnvironment;
    }

    // These options have no object of their own here and are looked up by name, so their entries
    // must stay in kToolkitOptions.
    commandLine.displayNamed =
        parser.isSet(QStringLiteral("display")) || parser.isSet(QStringLiteral("platform"));
    // Only -style counts; -stylesheet is another name and leaves this false.
    commandLine.styleChosen = parser.isSet(QStringLiteral("style"));
    // At most one of these requests is set by now, so the order of the branches decides nothing.
    if (parser.isSet(help)) {
        commandLine.request = CommandLine::Request::Help;
    } else if (parser.isSet(version)) {
        commandLine.request = CommandLine::Request::Version;
    } else if (parser.isSet(leibniz)) {
        commandLine.request = CommandLine::Request::Leibniz;
        // Kept as typed and not checked here: "--leibniz abc" is still a Leibniz request, and the
        // run itself refuses the number.
        commandLine.count = parser.value(leibniz);
    } else if (parser.isSet(archimedes)) {
        commandLine.request = CommandLine::Request::Archimedes;
    } else if (parser.isSet(convergence)) {
        commandLine.request = CommandLine::Request::Convergence;
        commandLine.count = parser.value(convergence);
        commandLine.csv = parser.isSet(csv);
        // Left without a value when no picture is asked for, which "--plot=" with an empty name is
        // not. runEdition chooses the kind of application by this.
        if (parser.isSet(plot))
            commandLine.picturePath = parser.value(plot);
    } else {
        // Also reached with --threads or toolkit options alone, as neither is a request.
        commandLine.request = CommandLine::Request::Window;
    }
    return commandLine;
}

QString usageText(const Edition& edition, const TerminalVoice& voice)
{
    const QString name = QString::fromLatin1(edition.programName());
    // An extra line under --leibniz for an edition whose count is fixed, otherwise nothing.
    const QString count =
        edition.fixedLeibnizCount()
            ? voice
                  .inLanguage(QStringLiteral("                  (esta edición suma siempre %1 términos)\n"),
                              QStringLiteral("                  (this edition always sums %1 terms)\n"))
                  .arg(*edition.fixedLeibnizCount())
            : QString();
    // The text is joined from pieces that are filled separately, so the numbering starts again at
    // %1 after the count. arg() fills the lowest number left, not the first place in the text: in
    // the last piece kMostThreads goes to %1 by --threads, and kLargestWholeCount to %2, although
    // %2 comes earlier.
    if (voice.language() == Language::English)
        return QStringLiteral(
                   "Usage: %1 [option]\n"
                   "Approximations of Pi. Without options it opens the main window.\n"
                   "\n"
                   "Options:\n"
                   "  --leibniz N     sums N terms of the Leibniz series, writes C:\\tandrel1.txt\n"
                   "                  and prints its two lines\n")
                   .arg(name)
               + count
               + QStringLiteral(
                     "  --archimedes    works out Archimedes' bounds 22/7 and 223/71, writes\n"
                     "                  E:\\tandrel_num_b.txt and E:\\zz_sumadepi.txt and prints the sum\n"
                     "  --convergence N the convergence of the series up to N terms (1 to %2):\n"
                     "                  prints 4 x S_k, its error against Pi and its correct decimals\n"
                     "                  at each power of ten and at N, and those of 22/7 and 223/71\n"
                     "  --csv           with --convergence: the table as comma-separated values\n"
                     "  --plot FILE     with --convergence: saves the chart of the error in FILE,\n"
                     "                  a PNG or SVG picture as it ends in .png or in .svg\n"
                     "  --threads N     sums the series on N worker threads (1 to %1) where its sums\n"
                     "                  are long enough, as a convergence's, in the window too;\n"
                     "                  without it, $TANDREL_THREADS, or one fewer than the\n"
                     "                  processors the program may run on\n"
                     "  -h, --help      shows this help\n"
                     "  -v, --version   shows the version\n"
                     "\n"
                     "The window takes Qt's options (-platform, -style, -display, -reverse,\n"
                     "-qwindowgeometry...).\n"
                     "Drives C: and E: are folders of $TANDREL_DRIVES, or of ~/Tandrel.\n"
                     "Standard error says where each file went.\n"
                     "Exit status: 0 if all went well, 1 if a result could not be saved, the\n"
                     "output could not be written or the calculation was interrupted, 2 if the\n"
                     "options or the number are not valid.\n")
                     .arg(kMostThreads)
                     .arg(kLargestWholeCount);
    // Any language but English gets this text. It repeats the one above option by option, so a
    // change to one has to be made in both, with the same placeholders.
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
                 "  --threads N     suma la serie en N hilos de trabajo (de 1 a %1) donde sus sumas\n"
                 "                  son bastante largas, como las de una convergencia, también en\n"
                 "                  la ventana; sin ella, $TANDREL_THREADS, o uno menos que los\n"
                 "                  procesadores en los que puede ejecutarse el programa\n"
                 "  -h, --help      muestra esta ayuda\n"
                 "  -v, --version   muestra la versión\n"
                 "\n"
                 "Con la ventana valen las opciones de Qt (-platform, -style, -display, -reverse,\n"
                 "-qwindowgeometry...).\n"
                 "Las unidades C: y E: son carpetas de $TANDREL_DRIVES, o de ~/Tandrel.\n"
                 "La salida de errores dice dónde queda cada archivo.\n"
                 "Estado de salida: 0 si todo fue bien, 1 si un resultado no se pudo guardar,\n"
                 "la salida no se pudo escribir o el cálculo se interrumpió, 2 si las opciones\n"
                 "o el número no son válidos.\n")
                 .arg(kMostThreads)
                 .arg(kLargestWholeCount);
}

// The application that suits the request must exist by now; runEdition creates it first and passes
// the status returned here on to finishStandardStreams.
int answerCommandLine(const CommandLine& commandLine, unsigned threads, const Edition& edition,
                      const TerminalVoice& voice)
{
    // There is no default case, so a compiler that warns of unhandled enumerators will point here
    // when a Request is added.
    switch (commandLine.request) {
    case CommandLine::Request::Help:
        print(usageText(edition, voice));
        return 0;
    case CommandLine::Request::Version:
        print(QString::fromLatin1(edition.programName()) + QStringLiteral(" ") + edition.fileVersion()
              + QStringLiteral("\n"));
        return 0;
    case CommandLine::Request::Mistake:
        return voice.mistake(commandLine.mistake);
    case CommandLine::Request::Leibniz:
        return runLeibnizInTerminal(commandLine.count, edition, voice);
    case CommandLine::Request::Archimedes:
        return runArchimedesInTerminal(voice);
    case CommandLine::Request::Convergence:
        // The only request that is given the threads; the plain Leibniz run above gets none.
        return runConvergenceInTerminal(commandLine.count, commandLine.csv, commandLine.picturePath, threads,
                                        voice);
    // runEdition calls showWindow for this request instead, so here there is nothing to do and the
    // status is 0.
    case CommandLine::Request::Window:
        break;
    }
    return 0;
}

}  // namespace tandrel
