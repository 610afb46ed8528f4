// SPDX-License-Identifier: MIT
#include "one_line_validator.h"

#include <algorithm>

namespace tandrel {
namespace {

bool isLineBreak(QChar c)
{
    return c == u'\r' || c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

}  // namespace

QValidator::State OneLineValidator::validate(QString& input, int& position) const
{
    if (!std::any_of(input.cbegin(), input.cend(), isLineBreak))
        return Acceptable;
    // One pass: a CR LF pair gives one blank, and the cursor keeps its place in the text.
    QString oneLine;
    oneLine.reserve(input.size());
    int newPosition = position;
    for (qsizetype i = 0; i < input.size(); ++i) {
        const QChar c = input[i];
        if (c == u'\r' && i + 1 < input.size() && input[i + 1] == u'\n') {
            if (i + 1 < position)
                --newPosition;
            continue;  // the LF that follows makes the blank
        }
        oneLine += isLineBreak(c) ? QChar(u' ') : c;
    }
    input = oneLine;
    position = newPosition;
    return Acceptable;
}

}  // namespace tandrel
