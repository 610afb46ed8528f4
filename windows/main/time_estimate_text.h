// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <optional>

namespace tandrel {

// The main window's estimate of a calculation's time, written so that a person reads it
// at a glance: minutes to two significant digits in plain decimals ("0,021", "1,5",
// "17", "1700"), so that from 10 minutes on it is whole minutes, and from 10^15 minutes
// on in the exponent form the program writes such numbers in ("1,7E+289");
// "menos de 0,01 minutos" below a hundredth of a minute; "(n/d) minutos" without an
// estimate.
QString timeEstimateText(std::optional<double> seconds);

}  // namespace tandrel
