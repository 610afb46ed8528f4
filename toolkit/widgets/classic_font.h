// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>

namespace tandrel {

// The face the windows were laid out with, at `points`; where it is missing, the font
// system puts in the metric twin that the application names for it.
QFont classicFont(qreal points, bool bold = false);

}  // namespace tandrel
