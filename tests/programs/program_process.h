// SPDX-License-Identifier: MIT
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>

#include "tests/support/ordinary_user.h"
#include "tests/support/temp_dir.h"

namespace tandrel::testing {

// One of the built programs, started as a shell starts it: result files under a drive
// folder of its own, which is its current folder too, a Spanish locale, and no display
// unless a test gives it one.
class ProgramProcess {
public:
    explicit ProgramProcess(const char* name)
        : path_(QStringLiteral(TANDREL_PROGRAM_DIR "/") + QString::fromLatin1(name)),
          environment_(QProcessEnvironment::systemEnvironment())
    {
        for (const char* variable :
             {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LC_ALL", "LC_MESSAGES"})
            environment_.remove(QString::fromLatin1(variable));
        set("TANDREL_DRIVES", drives.path().string());
        // It speaks Spanish unless a test asks for another language.
        set("LANG", "es_ES.UTF-8");
        // A file it is given by a relative name goes with its drives.
        process_.setWorkingDirectory(QString::fromStdString(drives.path().string()));
    }
    ~ProgramProcess()
    {
        process_.kill();
        process_.waitForFinished();
        if (program_ >= 0)
            ::close(program_);
    }
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;

    void set(const char* variable, const std::string& value)
    {
        environment_.insert(QString::fromLatin1(variable), QString::fromStdString(value));
    }
    void unset(const char* variable) { environment_.remove(QString::fromLatin1(variable)); }
    // Loads `library` into the program ahead of the C library (LD_PRELOAD).
    void preload(const char* library)
    {
        set("LD_PRELOAD", library);
        // A program built with AddressSanitizer wants its run-time library loaded first.
        set("ASAN_OPTIONS", qEnvironmentVariable("ASAN_OPTIONS").toStdString() + ":verify_asan_link_order=0");
    }
    void start(const QStringList& arguments)
    {
        process_.setProcessEnvironment(environment_);
        process_.start(path_, arguments);
        process_.waitForStarted(30000);
    }
    // Has the program started as the ordinary user (tests/support/ordinary_user.h) from
    // now on. It is started by a descriptor of its file, which the superuser opens, so
    // that it starts wherever the build is, even in a folder that user may not enter.
    bool asOrdinaryUser()
    {
        program_ = ::open(path_.toLocal8Bit().constData(), O_PATH);
        if (program_ < 0)
            return false;
        path_ = QStringLiteral("/proc/self/fd/%1").arg(program_);
        process_.setChildProcessModifier([] {
            if (!becomeOrdinaryUserForGood())
                ::_exit(126);
        });
        return true;
    }
    // Starts `script` in bash, with the program's path in $0: for the redirections and
    // limits a shell gives the programs it starts.
    void startShell(const char* script)
    {
        process_.setProcessEnvironment(environment_);
        process_.start(QStringLiteral("bash"), {QStringLiteral("-c"), QString::fromUtf8(script), path_});
        process_.waitForStarted(30000);
    }
    // Runs to the end; false if it did not end within a minute.
    bool run(const QStringList& arguments)
    {
        start(arguments);
        return process_.waitForFinished(60000);
    }
    // Waits until the program has its own handler for `signal` (Linux tells in /proc):
    // from then on it is up and the signal reaches its own way out. False at once when
    // the program has ended before it got there.
    bool waitUntilItCatches(int signal)
    {
        return waitWhileItRuns([this, signal] { return catches(signal); });
    }
    // Sends `signal` to the program, and again every tenth of a second until it has
    // ended: a program held at a call until a signal comes (held_file_call.cpp) may not
    // be waiting yet when the first one comes. False if it did not end within `limit`.
    bool endBy(int signal, std::chrono::milliseconds limit)
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        do {
            ::kill(static_cast<pid_t>(process_.processId()), signal);
            if (process_.waitForFinished(100))
                return true;
        } while (process_.state() != QProcess::NotRunning && std::chrono::steady_clock::now() < deadline);
        return process_.state() == QProcess::NotRunning;
    }
    // Waits until `condition` holds, the program running meanwhile: false at once when
    // the program has ended before, or after 30 s.
    bool waitWhileItRuns(const std::function<bool()>& condition)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!condition()) {
            if (process_.state() == QProcess::NotRunning || std::chrono::steady_clock::now() > deadline)
                return false;
            process_.waitForFinished(10);
        }
        return true;
    }

    // Whether the program, up and running, has left `signal` ignored as it found it.
    bool ignores(int signal) const { return signalIn("SigIgn:", signal); }
    // The threads the program runs on, its main thread among them.
    std::size_t threadCount() const
    {
        const std::filesystem::path tasks = "/proc/" + std::to_string(process_.processId()) + "/task";
        std::error_code error;
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(tasks, error),
                                                      std::filesystem::directory_iterator()));
    }

    QProcess& process() { return process_; }
    std::string output() { return process_.readAllStandardOutput().toStdString(); }
    std::string errors() { return process_.readAllStandardError().toStdString(); }
    std::filesystem::path onDrive(const char* drive, const char* name) const
    {
        return drives.path() / drive / name;
    }

    TempDir drives;

private:
    bool catches(int signal) const { return signalIn("SigCgt:", signal); }
    // Whether `signal` is in one of the signal sets Linux shows in /proc (SigCgt: the
    // program handles it, SigIgn: it ignores it).
    bool signalIn(const std::string& set, int signal) const
    {
        std::ifstream status("/proc/" + std::to_string(process_.processId()) + "/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind(set, 0) == 0)
                return (std::stoull(line.substr(set.size()), nullptr, 16) >> (signal - 1) & 1) != 0;
        return false;
    }

    QString path_;
    // The program's file, for a start as the ordinary user; -1 otherwise.
    int program_ = -1;
    QProcessEnvironment environment_;
    QProcess process_;
};

}  // namespace tandrel::testing
