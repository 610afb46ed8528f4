// SPDX-License-Identifier: MIT
#pragma once

namespace tandrel {

class Beeper;
class CalculationTimes;
class Clipboard;
class Clock;
class DisplayPacer;
class FontDialog;
class HelpTopicFiles;
class LeibnizEngine;
class MessageBoxes;
class OutputFiles;
class ProgramStarter;
class SaveFileDialog;

// What the windows take from the system, gathered in one place so that tests can hand
// the windows scripted stand-ins; and how many worker threads their Leibniz sums take,
// which the program reads from the user where it starts.
struct Services {
    MessageBoxes& messages;
    Beeper& beeper;
    Clock& clock;
    ProgramStarter& programs;
    DisplayPacer& pacer;
    OutputFiles& files;
    CalculationTimes& calculationTimes;
    LeibnizEngine& leibniz;
    Clipboard& clipboard;
    FontDialog& fontDialog;
    HelpTopicFiles& helpTopics;
    SaveFileDialog& saveDialog;
    unsigned leibnizThreads;
};

}  // namespace tandrel
