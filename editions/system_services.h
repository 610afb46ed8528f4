// SPDX-License-Identifier: MIT
#pragma once

#include "beeper.h"
#include "calculation_times.h"
#include "clipboard.h"
#include "clock.h"
#include "display_pacer.h"
#include "font_dialog.h"
#include "help_topic_files.h"
#include "message_boxes.h"
#include "output_files.h"
#include "program_starter.h"
#include "services.h"

namespace tandrel {

// The real services of a running program, wired where each edition's main() puts the
// program together.
class SystemServices {
public:
    SystemServices() : files_(DriveMap::fromEnvironment()) {}
    Services& services() { return services_; }

private:
    QtMessageBoxes messages_;
    QtBeeper beeper_;
    SystemClock clock_;
    QtProgramStarter programs_;
    FramePacer pacer_;
    OutputFiles files_;
    MeasuredCalculationTimes calculationTimes_;
    QtClipboard clipboard_;
    QtFontDialog fontDialog_;
    SystemHelpTopicFiles helpTopics_;
    Services services_{messages_, beeper_,           clock_,     programs_,   pacer_,
                       files_,    calculationTimes_, clipboard_, fontDialog_, helpTopics_};
};

}  // namespace tandrel
