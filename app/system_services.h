// SPDX-License-Identifier: MIT
#pragma once

#include "engine/calculation_times.h"
#include "engine/leibniz/run.h"
#include "runtime/clock.h"
#include "runtime/output_files.h"
#include "toolkit/services/beeper.h"
#include "toolkit/services/clipboard.h"
#include "toolkit/services/display_pacer.h"
#include "toolkit/services/font_dialog.h"
#include "toolkit/services/help_topic_files.h"
#include "toolkit/services/message_boxes.h"
#include "toolkit/services/program_starter.h"
#include "toolkit/services/save_file_dialog.h"
#include "toolkit/services/services.h"

namespace tandrel {

// The real services of a running program, wired where each edition's main() puts the
// program together; the convergence's Leibniz sums take `leibnizThreads` worker threads.
class SystemServices {
public:
    // Members are built in the order they are declared below, whatever the order written here.
    // files_ takes its drives from the environment, and services_ is put together from the members
    // before it.
    explicit SystemServices(unsigned leibnizThreads)
        : files_(DriveMap::fromEnvironment()), services_{messages_,         beeper_,     clock_,
                                                         programs_,         pacer_,      files_,
                                                         calculationTimes_, leibniz_,    clipboard_,
                                                         fontDialog_,       helpTopics_, saveDialog_,
                                                         leibnizThreads}
    {
    }
    // The reference is good only while this object lives. showWindow declares it before the
    // Program that uses it, so the Program is destroyed first.
    Services& services() { return services_; }

private:
    QtMessageBoxes messages_;
    QtBeeper beeper_;
    SystemClock clock_;
    QtProgramStarter programs_;
    FramePacer pacer_;
    OutputFiles files_;
    MeasuredCalculationTimes calculationTimes_;
    LeibnizEngine leibniz_;
    QtClipboard clipboard_;
    QtFontDialog fontDialog_;
    SystemHelpTopicFiles helpTopics_;
    QtSaveFileDialog saveDialog_;
    // Has to stay the last member: declared any earlier, it would be given services not yet built.
    Services services_;
};

}  // namespace tandrel
