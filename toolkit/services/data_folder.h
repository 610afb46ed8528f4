// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>

namespace tandrel {

// The folder of the files that ship with the program: <prefix>/share/tandrel once
// installed, else the executable's own folder, as in a build tree.
std::filesystem::path programDataFolder();

}  // namespace tandrel
