// SPDX-License-Identifier: MIT
#include "classic_font.h"

namespace tandrel {

// Builds the font from a fractional size, so 8.25 points are not rounded here.
QFont classicFont(qreal points, bool bold)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

}  // namespace tandrel
