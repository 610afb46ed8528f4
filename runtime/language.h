// SPDX-License-Identifier: MIT
#pragma once

namespace tandrel {

// The language the program speaks in to a shell: its usage, its messages and its progress
// line. The windows, the result files and the convergence table are Spanish whatever it is.
enum class Language { Spanish, English };

}  // namespace tandrel
