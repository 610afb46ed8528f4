// SPDX-License-Identifier: MIT
#include "terminal_text.h"

#include <QChar>
#include <QList>

namespace tandrel {

QString shownOnATerminal(const QString& typed)
{
    QString shown;
    for (const char32_t character : typed.toUcs4()) {
        switch (QChar::category(character)) {
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            shown += character < 0x80      ? QStringLiteral("\\x%1").arg(character, 2, 16, QLatin1Char('0'))
                     : character <= 0xFFFF ? QStringLiteral("\\u%1").arg(character, 4, 16, QLatin1Char('0'))
                                           : QStringLiteral("\\U%1").arg(character, 8, 16, QLatin1Char('0'));
            break;
        default:
            shown += QString::fromUcs4(&character, 1);
        }
    }
    return shown;
}

}  // namespace tandrel
