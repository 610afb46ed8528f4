// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include "runtime/language.h"

namespace tandrel {

// How the program speaks to a shell: each line on standard error after its name, in the
// language of the locale, and what the user gave it echoed quoted and shown safely.
class TerminalVoice {
public:
    TerminalVoice(const char* programName, Language language) : programName_(programName), language_(language)
    {
    }

    // The language the locale gives messages, as the manual pages are chosen: that of
    // LC_ALL, else LC_MESSAGES, else LANG, the first set and not empty; Spanish for a
    // Spanish one (es, es_ES.UTF-8, es_MX...), English for any other.
    static Language localeLanguage();

    Language language() const { return language_; }

    // The text in the language spoken.
    QString inLanguage(const QString& spanish, const QString& english) const
    {
        return language_ == Language::Spanish ? spanish : english;
    }
    // Something the user gave, between the quotes of the language, shown safely
    // (shownOnATerminal).
    QString quoted(const QString& given) const;

    // `line` on standard error after the program's name, once what was printed on
    // standard output has gone, where both go to one terminal.
    void say(const QString& line) const;
    // A mistake in what the program was given, said on one line with the way to its
    // usage; gives the exit status of a mistake, 2.
    int mistake(const QString& what) const;

private:
    const char* programName_;
    Language language_;
};

}  // namespace tandrel
