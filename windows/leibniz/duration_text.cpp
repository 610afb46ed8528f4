// SPDX-License-Identifier: MIT
#include "duration_text.h"

#include <cmath>

#include "runtime/number_text.h"

namespace tandrel {

std::string durationText(double seconds)
{
    double hours = 0;
    double minutes = 0;
    if (seconds / 3600 > 1) {
        hours = std::floor(seconds / 3600);
        seconds = seconds - 3600 * hours;
    }
    if (seconds / 60 > 1) {
        minutes = std::floor(seconds / 60);
        seconds = seconds - 60 * minutes;
    }
    return numberText(hours) + " horas,  " + numberText(minutes) + " minutos,  " + numberText(seconds)
           + " segundos";
}

}  // namespace tandrel
