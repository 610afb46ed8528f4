// SPDX-License-Identifier: MIT
// An X server that goes away while a Leibniz run writes its result: the toolkit ends the
// program, and the program's hidden file goes with it; the earlier result stays. The run
// is made by a program of the tests' own (run_until_the_display_goes.cpp), on an X server
// of its own that the test then ends.
#include <QCoreApplication>
#include <QProcess>
#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace tandrel::testing {
namespace {

namespace fs = std::filesystem;

const std::string kEarlierResult = "el resultado anterior\r\n";

bool hasHiddenFile(const fs::path& folder)
{
    std::error_code error;
    return std::ranges::any_of(fs::directory_iterator(folder, error), [](const fs::directory_entry& entry) {
        return entry.path().filename().string().front() == '.';
    });
}

TEST(XConnection, ARunWhoseDisplayGoesLeavesNoHiddenFile)
{
    if (QCoreApplication::instance() == nullptr)
        GTEST_SKIP() << "no private desktop: scripts/test runs these on one";
    QProcess server;
    server.start(QStringLiteral("Xvfb"),
                 {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "640x480x24"});
    ASSERT_TRUE(server.waitForStarted(10000));
    ASSERT_TRUE(server.waitForReadyRead(10000)) << "the X server gave no display number";
    const QString display = QStringLiteral(":") + QString::fromLatin1(server.readLine().trimmed());

    const TempDir drives;
    fs::create_directories(drives.path() / "C");
    writeFile(drives.path() / "C" / "tandrel1.txt", kEarlierResult);
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    child.setProcessEnvironment(environment);
    child.start(QStringLiteral(TANDREL_RUN_UNTIL_THE_DISPLAY_GOES),
                {QString::fromStdString(drives.path().string())});
    ASSERT_TRUE(child.waitForStarted(10000));

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!hasHiddenFile(drives.path() / "C")) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the run never began";
        ASSERT_FALSE(child.waitForFinished(10)) << child.readAllStandardOutput().toStdString();
    }
    server.kill();
    server.waitForFinished(10000);
    ASSERT_TRUE(child.waitForFinished(30000)) << "the program outlived its display";
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 1) << child.readAllStandardError().toStdString();
    EXPECT_EQ(namesIn(drives.path() / "C"), std::vector<std::string>{"tandrel1.txt"});
    EXPECT_EQ(fileBytes(drives.path() / "C" / "tandrel1.txt"), kEarlierResult);
}

}  // namespace
}  // namespace tandrel::testing
