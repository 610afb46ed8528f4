// SPDX-License-Identifier: MIT
#pragma once

#include <QPixmap>

namespace tandrel {

// The small pictures beside the language choices, drawn rather than shipped so that they
// stay sharp at any size and screen density.
QPixmap spanishFlag(QSize size, qreal devicePixelRatio = 1.0);
QPixmap britishFlag(QSize size, qreal devicePixelRatio = 1.0);
// The outline of Spain's mainland filled with the flag's red and yellow bands.
QPixmap spainMap(QSize size, qreal devicePixelRatio = 1.0);

}  // namespace tandrel
