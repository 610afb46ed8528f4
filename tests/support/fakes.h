// SPDX-License-Identifier: MIT
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QString>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <vector>

#include "engine/calculation_times.h"
#include "runtime/clock.h"
#include "runtime/output_files.h"
#include "tests/support/paced_leibniz.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_threads.h"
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

// Failures name a message box's buttons and icon.
inline void PrintTo(const MessageBoxStyle& style, std::ostream* out)
{
    const char* const icons[] = {"no icon", "critical", "question", "information"};
    *out << (style.buttons == MessageBoxButtons::YesNo ? "Yes/No, " : "OK, ")
         << icons[static_cast<int>(style.icon)];
}

}  // namespace tandrel

namespace tandrel::testing {

struct ShownMessage {
    QString prompt;
    MessageBoxStyle style;
    QString title;
};

// Records every message box and answers from a script; a question with no answer
// scripted fails the test (and is answered No) instead of waiting for a person.
class FakeMessageBoxes final : public MessageBoxes {
public:
    std::vector<ShownMessage> shown;
    std::deque<MessageBoxAnswer> answers;
    // The answer to every Yes/No question once the script has run out.
    std::optional<MessageBoxAnswer> defaultAnswer;

    MessageBoxAnswer show(const QString& prompt, MessageBoxStyle style, const QString& title) override
    {
        shown.push_back({prompt, style, title});
        if (style.buttons == MessageBoxButtons::Ok)
            return MessageBoxAnswer::Ok;
        if (answers.empty()) {
            if (defaultAnswer)
                return *defaultAnswer;
            ADD_FAILURE() << "message box without a scripted answer: " << prompt.toStdString();
            return MessageBoxAnswer::No;
        }
        const MessageBoxAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

class FakeBeeper final : public Beeper {
public:
    int beeps = 0;
    void beep() override { ++beeps; }
};

// A clock that gives the scripted readings first, then stands at `now` until the test
// moves it.
class FakeClock final : public Clock {
public:
    std::deque<std::int64_t> script;
    std::int64_t now = 1000;
    std::string timeOfDay = "10:20:30";

    std::int64_t seconds() override
    {
        if (script.empty())
            return now;
        const std::int64_t reading = script.front();
        script.pop_front();
        return reading;
    }
    std::string timeOfDayText() override { return timeOfDay; }
};

class FakeProgramStarter final : public ProgramStarter {
public:
    std::vector<QString> started;
    bool succeeds = true;
    bool start(const QString& executable) override
    {
        started.push_back(executable);
        return succeeds;
    }
};

// Says a frame is due at every checkpoint, or never (then only the end of a run
// draws). `onAsked` runs first: a test can look at what the last frame showed.
class ScriptedPacer final : public DisplayPacer {
public:
    bool due = true;
    int asked = 0;
    std::function<void()> onAsked;
    bool frameDue() override
    {
        ++asked;
        if (onAsked)
            onAsked();
        return due;
    }
};

// Calculation times set by the test instead of measured.
class FakeCalculationTimes final : public CalculationTimes {
public:
    double leibnizPerDivision = 1e-8;
    std::optional<double> archimedesRun;
    double leibnizSecondsPerDivision() override { return leibnizPerDivision; }
    std::optional<double> archimedesRunSeconds() override { return archimedesRun; }
};

// Keeps what was put on it, or refuses it.
class FakeClipboard final : public Clipboard {
public:
    bool works = true;
    std::vector<QString> puts;
    bool setText(const QString& text) override
    {
        if (!works)
            return false;
        puts.push_back(text);
        return true;
    }
};

// Acts like a person at the font dialog: accepts `choice` when one is scripted, else
// cancels; or fails with `failure` without showing anything.
class FakeFontDialog final : public FontDialog {
public:
    std::optional<FontDialogResult> failure;
    std::optional<FontSettings> choice;
    int shown = 0;
    // What it was last shown with.
    FontSettings startedFrom;
    FontDialogResult show(FontSettings& settings) override
    {
        if (failure)
            return *failure;
        ++shown;
        startedFrom = settings;
        if (!choice)
            return FontDialogResult::Cancelled;
        settings = *choice;
        return FontDialogResult::Accepted;
    }
};

// Topic files from two temporary folders that stand for the current directory and the
// program's data folder, in that order, so that no test moves the current directory.
class FakeHelpTopicFiles final : public HelpTopicFiles {
public:
    TempDir here;
    TempDir data;
    TextRead read(std::string_view name) override { return reader_.read(name); }
    std::vector<std::filesystem::path> folders() const override { return reader_.folders(); }

private:
    TextFileReader reader_{{here.path(), data.path()}};
};

// Acts like a person at a save dialog: names `choice` when one is scripted, else
// cancels; what it was asked is kept.
class FakeSaveFileDialog final : public SaveFileDialog {
public:
    std::optional<QString> choice;
    int shown = 0;
    QString suggestedName;
    QList<SavedFileType> types;
    std::optional<QString> choose(const QString&, const QString& suggested,
                                  const QList<SavedFileType>& offered) override
    {
        ++shown;
        suggestedName = suggested;
        types = offered;
        return choice;
    }
};

// Every service as a fake, with result files under a temporary drive folder.
class FakeServices {
public:
    FakeServices() = default;
    // A window its program ended is only scheduled to go, and notices of its run may wait
    // for it in the event queue: it goes now, and they with it, while the services it
    // uses are still there, not in some later test's event loop.
    ~FakeServices() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    FakeServices(const FakeServices&) = delete;
    FakeServices& operator=(const FakeServices&) = delete;

    TempDir drives;
    FakeMessageBoxes messages;
    FakeBeeper beeper;
    FakeClock clock;
    FakeProgramStarter programs;
    ScriptedPacer pacer;
    OutputFiles files{DriveMap(drives.path())};
    FakeCalculationTimes calculationTimes;
    PacedLeibnizEngine leibniz;
    FakeClipboard clipboard;
    FakeFontDialog fontDialog;
    FakeHelpTopicFiles helpTopics;
    FakeSaveFileDialog saveDialog;
    Services services{messages, beeper,    clock,      programs,   pacer,      files,       calculationTimes,
                      leibniz,  clipboard, fontDialog, helpTopics, saveDialog, kTestThreads};

    // The same fakes, with the result files of `other`.
    Services withFiles(OutputFiles& other)
    {
        return {messages, beeper,    clock,      programs,   pacer,      other,       calculationTimes,
                leibniz,  clipboard, fontDialog, helpTopics, saveDialog, kTestThreads};
    }
};

}  // namespace tandrel::testing
