// SPDX-License-Identifier: MIT
#include "test_watchdog.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <iterator>
#include <thread>
#include <unistd.h>

namespace tandrel::testing {
namespace {

// Two minutes, unless TANDREL_TEST_TIME_LIMIT says otherwise (the watchdog's own test).
long long testTimeLimitSeconds = 120;

long long nowSeconds()
{
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::atomic<long long> testStarted{0};
char testName[256];

// What the watchdog uses once a test hangs allocates nothing: the test may hang holding
// the allocator's lock.
struct Process {
    pid_t id;
    pid_t parent;
};
Process processes[32768];
std::size_t processCount = 0;
pid_t stopped[4096];
std::size_t stoppedCount = 0;

// The parent of `id` from /proc/ID/stat (its fourth field, after a name in parentheses
// that may hold anything), or 0 when the process has ended meanwhile.
pid_t parentOf(pid_t id)
{
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/stat", static_cast<int>(id));
    const int file = ::open(path, O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return 0;
    char line[1024];
    const ssize_t got = ::read(file, line, sizeof line - 1);
    ::close(file);
    if (got <= 0)
        return 0;
    line[got] = 0;
    const char* nameEnd = std::strrchr(line, ')');
    int parent = 0;
    char state = 0;
    return nameEnd && std::sscanf(nameEnd + 1, " %c %d", &state, &parent) == 2 ? static_cast<pid_t>(parent)
                                                                               : 0;
}

// Every process there is, with its parent, from the folders of /proc.
void readProcesses()
{
    processCount = 0;
    const int folder = ::open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return;
    alignas(8) static char entries[32768];
    for (ssize_t got; (got = ::getdents64(folder, entries, sizeof entries)) > 0;) {
        for (ssize_t at = 0; at < got;) {
            const auto* entry = reinterpret_cast<const dirent64*>(entries + at);
            at += entry->d_reclen;
            char* end = nullptr;
            const long id = std::strtol(entry->d_name, &end, 10);
            if (id <= 0 || *end != 0 || processCount == std::size(processes))
                continue;
            processes[processCount++] = {static_cast<pid_t>(id), parentOf(static_cast<pid_t>(id))};
        }
    }
    ::close(folder);
}

bool wasStopped(pid_t id)
{
    return std::find(stopped, stopped + stoppedCount, id) != stopped + stoppedCount;
}

// Stops every process this program started, and those they started in turn, then kills
// them all: stopped first, so that none starts another or leaves one to the system while
// the others go. Returns how many there were.
std::size_t killEveryProgramStarted()
{
    const pid_t self = ::getpid();
    for (bool more = true; more;) {
        more = false;
        readProcesses();
        // Until no process is found whose parent is this program or one stopped here.
        for (bool grew = true; grew;) {
            grew = false;
            for (std::size_t i = 0; i < processCount; ++i) {
                const Process& process = processes[i];
                if ((process.parent == self || wasStopped(process.parent)) && !wasStopped(process.id)
                    && stoppedCount < std::size(stopped)) {
                    ::kill(process.id, SIGSTOP);
                    stopped[stoppedCount++] = process.id;
                    grew = more = true;
                }
            }
        }
    }
    for (std::size_t i = 0; i < stoppedCount; ++i)
        ::kill(stopped[i], SIGKILL);
    return stoppedCount;
}

// Ends the test program, and every program it started, once a test has run too long. It
// writes with write() and ends by SIGKILL: the test that hangs may hold the lock of
// standard error or of the allocator, and a signal that could be caught or a core dump
// written could keep the program alive.
void watch()
{
    while (true) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const long long started = testStarted.load();
        if (started == 0 || nowSeconds() - started <= testTimeLimitSeconds)
            continue;
        const std::size_t programs = killEveryProgramStarted();
        char message[512];
        const int length = std::snprintf(message, sizeof message,
                                         "watchdog: %s did not finish in %lld s: ended it, and the %zu "
                                         "programs it had started\n",
                                         testName, testTimeLimitSeconds, programs);
        if (length > 0 && ::write(STDERR_FILENO, message, static_cast<std::size_t>(length)) < 0)
            std::_Exit(125);
        ::kill(::getpid(), SIGKILL);
    }
}

class Watchdog final : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo& info) override
    {
        testStarted = 0;
        std::snprintf(testName, sizeof testName, "%s.%s", info.test_suite_name(), info.name());
        testStarted = nowSeconds();
    }
    void OnTestEnd(const ::testing::TestInfo&) override { testStarted = 0; }
};

}  // namespace

void watchEveryTest()
{
    if (const char* limit = std::getenv("TANDREL_TEST_TIME_LIMIT"); limit && std::atoll(limit) > 0)
        testTimeLimitSeconds = std::atoll(limit);
    ::testing::UnitTest::GetInstance()->listeners().Append(new Watchdog);
    std::thread(watch).detach();
}

}  // namespace tandrel::testing
