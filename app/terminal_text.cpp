// SPDX-License-Identifier: MIT
#include "terminal_text.h"

#include <QChar>
#include <optional>

#include "app/arguments.h"

namespace tandrel {
namespace {

// Rewrites text one code point at a time, so that a character held as two UTF-16 units is judged
// and escaped as one. An escape takes two, four or eight hex digits by the size of the code point:
// U+E0001 gives \U000e0001.
QString escaped(char32_t character)
{
    return character < 0x80      ? QStringLiteral("\\x%1").arg(character, 2, 16, QLatin1Char('0'))
           : character <= 0xFFFF ? QStringLiteral("\\u%1").arg(character, 4, 16, QLatin1Char('0'))
                                 : QStringLiteral("\\U%1").arg(character, 8, 16, QLatin1Char('0'));
}

}  // namespace

QString shownOnATerminal(const QString& typed)
{
    QString shown;
    for (qsizetype at = 0; at < typed.size(); ++at) {
        const char16_t unit = typed[at].unicode();
        // A byte that was no part of valid UTF-8 (see argumentText), as the byte it was.
        if (const std::optional<unsigned char> escaped = escapedByte(unit)) {
            shown += QStringLiteral("\\x%1").arg(*escaped, 2, 16, QLatin1Char('0'));
            continue;
        }
        char32_t character = unit;
        // The bound on `at` keeps a high surrogate at the end of the text from reading past it;
        // without its partner it falls to Other_Surrogate below and is escaped. `++at` consumes
        // the low half, which the loop would otherwise meet again alone.
        if (QChar::isHighSurrogate(unit) && at + 1 < typed.size() && typed[at + 1].isLowSurrogate())
            character = QChar::surrogateToUcs4(unit, typed[++at].unicode());
        switch (QChar::category(character)) {
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
        case QChar::Other_Surrogate:
            shown += escaped(character);
            break;
        default:
            shown += QString::fromUcs4(&character, 1);
        }
    }
    return shown;
}

}  // namespace tandrel
