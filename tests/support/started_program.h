// SPDX-License-Identifier: MIT
#pragma once

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <initializer_list>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

extern char** environ;

namespace tandrel::testing {

// The test program's environment with `variables` set, as exec takes it: made before a
// fork, after which the child of a threaded test program may only exec.
class ExecEnvironment {
public:
    using Variables = std::initializer_list<std::pair<std::string, std::string>>;

    explicit ExecEnvironment(Variables variables)
    {
        for (const auto& [name, value] : variables)
            settings_.push_back(name + "=" + value);
        for (char** variable = environ; *variable; ++variable)
            if (!setHere(*variable))
                pointers_.push_back(*variable);
        for (std::string& setting : settings_)
            pointers_.push_back(setting.data());
        pointers_.push_back(nullptr);
    }
    ExecEnvironment(const ExecEnvironment&) = delete;
    ExecEnvironment& operator=(const ExecEnvironment&) = delete;

    char** data() { return pointers_.data(); }

private:
    bool setHere(std::string_view variable) const
    {
        for (const std::string& setting : settings_)
            if (variable.substr(0, setting.find('=') + 1) == setting.substr(0, setting.find('=') + 1))
                return true;
        return false;
    }

    std::vector<std::string> settings_;
    std::vector<char*> pointers_;
};

// A program a test starts, with posix_spawn: a test program runs threads (the watchdog's
// at least), and a fork of it may hold a lock another thread held at that moment, which
// the child's allocator or exit() then waits for for ever. Killed, if still running,
// when it goes.
class StartedProgram {
public:
    // Starts `path` with `arguments` (its name is the path) and the test program's
    // environment with `variables` added; standard error goes to `errors` if given.
    StartedProgram(const std::filesystem::path& path, std::initializer_list<std::string> arguments,
                   ExecEnvironment::Variables variables = {}, const std::filesystem::path& errors = {})
    {
        std::vector<std::string> words{path.string()};
        words.insert(words.end(), arguments);
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        ExecEnvironment environment(variables);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (!errors.empty())
            posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(),
                                             O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (::posix_spawn(&id_, path.c_str(), &actions, nullptr, argv.data(), environment.data()) != 0)
            id_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~StartedProgram()
    {
        if (id_ > 0 && !ended_) {
            ::kill(id_, SIGKILL);
            wait();
        }
    }
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;

    bool started() const { return id_ > 0; }
    pid_t id() const { return id_; }

    // Whether it has not ended yet; it is waited for once it has.
    bool running()
    {
        if (id_ <= 0 || ended_)
            return false;
        if (::waitpid(id_, &status_, WNOHANG) == id_)
            ended_ = true;
        return !ended_;
    }
    // Waits for the end; the wait status (-1 if it never started).
    int wait()
    {
        if (id_ <= 0)
            return -1;
        if (!ended_) {
            while (::waitpid(id_, &status_, 0) < 0 && errno == EINTR) {}
            ended_ = true;
        }
        return status_;
    }
    // Whether it ended by exit() with `code`.
    bool exitedWith(int code)
    {
        const int status = wait();
        return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == code;
    }

private:
    pid_t id_ = -1;
    bool ended_ = false;
    int status_ = -1;
};

}  // namespace tandrel::testing
