// SPDX-License-Identifier: MIT
#pragma once

#include "engine/calculation_times.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/output_files.h"
#include "platform/toolkit/beeper.h"
#include "platform/toolkit/clipboard.h"
#include "platform/toolkit/display_pacer.h"
#include "platform/toolkit/font_dialog.h"
#include "platform/toolkit/help_topic_files.h"
#include "platform/toolkit/message_boxes.h"
#include "platform/toolkit/program_starter.h"
#include "platform/toolkit/save_file_dialog.h"
#include "platform/toolkit/services.h"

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
    QtSaveFileDialog saveDialog_;
    Services services_{messages_,         beeper_,    clock_,      programs_,   pacer_,     files_,
                       calculationTimes_, clipboard_, fontDialog_, helpTopics_, saveDialog_};
};

}  // namespace tandrel
