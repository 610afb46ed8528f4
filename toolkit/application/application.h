// SPDX-License-Identifier: MIT
#pragma once

class QString;

namespace tandrel {

// What every edition sets on its application object before the first window: names,
// version, the desktop entry its windows belong to, the fonts the forms were laid out
// with (or their metric twins), the classic widget style unless the user chose one
// (`keepChosenStyle`: -style, QT_STYLE_OVERRIDE), and the ending of the program, which
// the program decides itself. `programName` ("Tandrel", "Tandrel_01") is also the class
// of its windows on X.
void prepareApplication(const QString& programName, const QString& version, bool keepChosenStyle = false);

}  // namespace tandrel
