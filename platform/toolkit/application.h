// SPDX-License-Identifier: MIT
#pragma once

class QString;

namespace tandrel {

// What every edition sets on its application object before the first window: names,
// version, the fonts the forms were laid out with (or their metric twins) and the
// ending of the program, which the program decides itself.
void prepareApplication(const QString& version);

}  // namespace tandrel
