// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace tandrel {

// A number of seconds as "H horas,  M minutos,  S segundos". Hours and minutes are
// taken out only when there is strictly more than one of them, so exactly 3600 seconds
// read as 60 minutes and exactly 60 seconds as 60 seconds.
std::string durationText(double seconds);

}  // namespace tandrel
