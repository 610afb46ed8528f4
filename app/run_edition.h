// SPDX-License-Identifier: MIT
#pragma once

#include "windows/edition.h"

namespace tandrel {

// The whole life of the program: the application, the system's services and the main
// window, for the edition that main() chose.
int runEdition(int argc, char* argv[], Edition edition);

}  // namespace tandrel
