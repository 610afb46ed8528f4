// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace tandrel {

struct Convergence;

// The convergence's table for a person to read, in UTF-8: a line for each of its
// counts, with 4 x S_k in the program's number text, its error against Pi and the
// decimals it gets right, then the same for Archimedes' bounds.
std::string convergenceTable(const Convergence& convergence);

// The same values as comma-separated values for a spreadsheet or a script: a header
// row, then a row for each count and each bound, with a decimal point and 17
// significant digits, so that each number reads back to the same double.
std::string convergenceCsv(const Convergence& convergence);

}  // namespace tandrel
