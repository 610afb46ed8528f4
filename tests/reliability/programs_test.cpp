// The two programs as a session runs them: without a display, and asked to end by the
// system while their window is up.
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <chrono>
#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

#include "print_qstring.h"
#include "temp_dir.h"

namespace tandrel::testing {
namespace {

QString programPath(const char* name)
{
    return QStringLiteral(TANDREL_PROGRAM_DIR "/") + QString::fromLatin1(name);
}

// Whether the process has its own handler for `signal` by now (Linux tells in /proc).
bool catches(qint64 pid, int signal)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("SigCgt:", 0) == 0)
            return (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1) & 1) != 0;
    return false;
}

class ProgramsTest : public ::testing::TestWithParam<const char*> {
protected:
    ProgramsTest()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TANDREL_DRIVES"), QString::fromStdString(drives.path().string()));
        process.setProcessEnvironment(environment);
    }
    ~ProgramsTest() override
    {
        process.kill();
        process.waitForFinished();
    }

    TempDir drives;
    QProcess process;
};

TEST_P(ProgramsTest, WithoutADisplaySayItInOneLineAndEndWithStatusOne)
{
    QProcessEnvironment environment = process.processEnvironment();
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(variable));
    process.setProcessEnvironment(environment);
    process.start(programPath(GetParam()), {});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << "no abort";
    EXPECT_EQ(process.exitCode(), 1);
    const QString said = QString::fromLocal8Bit(process.readAllStandardError());
    EXPECT_EQ(said.count(u'\n'), 1) << said.toStdString();
    EXPECT_TRUE(said.startsWith(QString::fromLatin1(GetParam()) + QStringLiteral(": ")))
        << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("pantalla"))) << said.toStdString();
}

TEST_P(ProgramsTest, EndCleanlyWhenTheSystemAsksThemTo)
{
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(strsignal(signal));
        QProcessEnvironment environment = process.processEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(environment);
        process.start(programPath(GetParam()), {});
        ASSERT_TRUE(process.waitForStarted(30000));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!catches(process.processId(), signal) && std::chrono::steady_clock::now() < deadline)
            QThread::msleep(10);
        ASSERT_TRUE(catches(process.processId(), signal)) << "the program never came up";
        ::kill(static_cast<pid_t>(process.processId()), signal);
        ASSERT_TRUE(process.waitForFinished(10000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Editions, ProgramsTest, ::testing::Values("Tandrel", "Tandrel_01"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace tandrel::testing
