// SPDX-License-Identifier: MIT
#include "terminal_voice.h"

#include <QByteArray>
#include <cstdio>

#include "app/terminal_text.h"

namespace tandrel {

// Picks a language from the environment and writes messages to standard error, each built whole as
// UTF-8 before a single write. A mistake goes out through say, so it carries the program's name as
// well.
Language TerminalVoice::localeLanguage()
{
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QByteArray locale = qgetenv(variable);
        if (locale.isEmpty())
            continue;
        // The size is tested first, so a bare "es" is not indexed past its end; the separator
        // keeps a longer code such as "est_EE" from passing as Spanish.
        const bool spanish =
            locale.startsWith("es")
            && (locale.size() == 2 || locale[2] == '_' || locale[2] == '.' || locale[2] == '@');
        return spanish ? Language::Spanish : Language::English;
    }
    return Language::English;
}

QString TerminalVoice::quoted(const QString& given) const
{
    return inLanguage(QStringLiteral("«%1»"), QStringLiteral("'%1'")).arg(shownOnATerminal(given));
}

void TerminalVoice::say(const QString& line) const
{
    std::fflush(stdout);
    const QByteArray bytes =
        (QString::fromLatin1(programName_) + QStringLiteral(": ") + line + QLatin1Char('\n')).toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stderr);
}

int TerminalVoice::mistake(const QString& what) const
{
    const QString help = QString::fromLatin1(programName_) + QStringLiteral(" --help");
    // arg fills only the hint, before it is joined to `what`, so a %1 in `what` stays as it is.
    say(what + inLanguage(QStringLiteral(". Pruebe «%1»."), QStringLiteral(". Try '%1'.")).arg(help));
    return 2;
}

}  // namespace tandrel
