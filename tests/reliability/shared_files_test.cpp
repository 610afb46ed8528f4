// SPDX-License-Identifier: MIT
// Result files that others reach too: links planted at the fixed paths, two programs at
// once on one drives folder, and drives folders the environment gives no proper place.
#include <QPushButton>
#include <optional>
#include <unistd.h>

#include "tests/reliability/quiet_runs.h"
#include "tests/support/environment_variable.h"
#include "tests/support/leibniz_runs.h"
#include "tests/support/ordinary_user.h"
#include "tests/support/print_qstring.h"
#include "tests/support/program_fixture.h"
#include "tests/support/started_program.h"
#include "windows/archimedes/archimedes_window.h"
#include "windows/leibniz/leibniz_window.h"

namespace tandrel::testing {
namespace {

namespace fs = std::filesystem;

const std::string_view kFixedPaths[] = {kLeibnizResultPath, kArchimedesDigitPath, kArchimedesSumPath};
const std::string kUsersFile = "un archivo del usuario\r\n";

// Both calculations through their windows: five ticks of the Leibniz countdown, four of
// the Archimedes start.
void runBothWindows(Program& program)
{
    LeibnizWindow& leibniz = program.showLeibnizWindow("1500");
    EXPECT_TRUE(runToItsEnd(leibniz));
    ArchimedesWindow& archimedes = program.showArchimedesWindow();
    for (int tick = 0; tick < 4; ++tick)
        archimedes.onStartTimerTick();
}

struct PlantedLinkCase {
    const char* name;
    // The drive folders are anyone's to write in, with the sticky bit, as /tmp is.
    bool shared;
    // The links are made by an ordinary user, and the run by the superuser.
    bool plantedByAnotherUser;
    // The links are made by the superuser, and the run by an ordinary user.
    bool runByAnotherUser;
    bool saved;
};

void PrintTo(const PlantedLinkCase& c, std::ostream* out)
{
    *out << c.name;
}

// A link at each fixed path to a file of the user's that anyone may write: a run that
// followed it would overwrite that file.
class PlantedLinks : public ProgramTest, public ::testing::WithParamInterface<PlantedLinkCase> {
protected:
    TempDir usersFolder;
    fs::path usersFile(std::string_view fixedPath) const
    {
        return usersFolder.path() / fake.files.drives().hostPath(fixedPath).filename();
    }
};

TEST_P(PlantedLinks, NeverLeadTheRunsToAnotherFile)
{
    const PlantedLinkCase& c = GetParam();
    if ((c.plantedByAnotherUser || c.runByAnotherUser) && !runningAsSuperuser())
        GTEST_SKIP() << "only the superuser can stand in for another user";
    for (const std::string_view fixedPath : kFixedPaths) {
        const fs::path path = fake.files.drives().hostPath(fixedPath);
        fs::create_directories(path.parent_path());
        if (c.shared)
            fs::permissions(path.parent_path(), fs::perms::all | fs::perms::sticky_bit);
        writeFile(usersFile(fixedPath), kUsersFile);
        fs::permissions(usersFile(fixedPath), fs::perms(0666));
        std::optional<AsOrdinaryUser> planter;
        if (c.plantedByAnotherUser)
            planter.emplace();
        fs::create_symlink(usersFile(fixedPath), path);
    }
    {
        std::optional<AsOrdinaryUser> runner;
        if (c.runByAnotherUser)
            runner.emplace();
        runBothWindows(program);
    }
    for (const std::string_view fixedPath : kFixedPaths) {
        SCOPED_TRACE(fixedPath);
        EXPECT_EQ(fileBytes(usersFile(fixedPath)), kUsersFile);
        EXPECT_EQ(fs::is_symlink(fake.files.drives().hostPath(fixedPath)), !c.saved);
    }
    if (c.saved) {
        EXPECT_TRUE(fake.messages.shown.empty());
        EXPECT_EQ(fileBytes(fake.files.drives().hostPath(kLeibnizResultPath)), workingResult("1500"));
        const ArchimedesFiles archimedes = workingArchimedesFiles();
        EXPECT_EQ(fileBytes(fake.files.drives().hostPath(kArchimedesDigitPath)), archimedes.digits);
        EXPECT_EQ(fileBytes(fake.files.drives().hostPath(kArchimedesSumPath)), archimedes.sum);
    } else {
        // Another user's entry in a sticky folder is theirs to replace: each result is
        // reported as not saved.
        ASSERT_EQ(fake.messages.shown.size(), 3u);
        for (const ShownMessage& message : fake.messages.shown)
            EXPECT_TRUE(message.prompt.startsWith("No se ha podido guardar el resultado en"))
                << message.prompt.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlantedLinks,
    ::testing::Values(PlantedLinkCase{"by_the_user", false, false, false, true},
                      PlantedLinkCase{"by_another_user_in_a_shared_folder", true, true, false, true},
                      PlantedLinkCase{"by_another_user_for_an_ordinary_user", true, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TwoProgramsAtOnceTest, EveryFileIsAlwaysOneWholeResult)
{
    TempDir drives;
    const DriveMap map(drives.path());
    const std::string results[] = {workingResult("1000"), workingResult("2000")};
    const ArchimedesFiles archimedes = workingArchimedesFiles();
    const std::string earlier = "resultado anterior\r\n";
    for (const std::string_view fixedPath : kFixedPaths) {
        fs::create_directories(map.driveFolder(fixedPath));
        writeFile(map.hostPath(fixedPath), earlier);
    }
    const auto isWholeResult = [&](std::string_view fixedPath, const std::string& bytes) {
        if (bytes == earlier)
            return true;
        if (fixedPath == kLeibnizResultPath)
            return bytes == results[0] || bytes == results[1];
        return bytes == (fixedPath == kArchimedesDigitPath ? archimedes.digits : archimedes.sum);
    };

    // Two programs of their own, both calculations 30 times over on the same drives.
    StartedProgram programs[] = {{TANDREL_RESULT_WRITER, {drives.path().string(), "runs", "1000", "30"}},
                                 {TANDREL_RESULT_WRITER, {drives.path().string(), "runs", "2000", "30"}}};
    ASSERT_TRUE(programs[0].started() && programs[1].started());
    // What anyone reading the files meanwhile finds.
    int reads = 0;
    int broken = 0;
    while (programs[0].running() || programs[1].running()) {
        for (const std::string_view fixedPath : kFixedPaths) {
            ++reads;
            if (!isWholeResult(fixedPath, fileBytes(map.hostPath(fixedPath))) && ++broken == 1)
                ADD_FAILURE() << fixedPath << " read while both programs ran is no whole result";
        }
    }
    EXPECT_EQ(broken, 0) << "of " << reads << " reads";
    for (StartedProgram& program : programs)
        EXPECT_TRUE(program.exitedWith(0)) << "every run saved its files";
    const std::string finalResult = fileBytes(map.hostPath(kLeibnizResultPath));
    EXPECT_TRUE(finalResult == results[0] || finalResult == results[1]) << finalResult;
    EXPECT_EQ(fileBytes(map.hostPath(kArchimedesDigitPath)), archimedes.digits);
    EXPECT_EQ(fileBytes(map.hostPath(kArchimedesSumPath)), archimedes.sum);
    // No file of either program is left beside the results.
    EXPECT_EQ(namesIn(drives.path() / "C"), std::vector<std::string>{"tandrel1.txt"});
    EXPECT_EQ(namesIn(drives.path() / "E"),
              (std::vector<std::string>{"tandrel_num_b.txt", "zz_sumadepi.txt"}));
}

// A program on fake services but for its files, whose drives come from the environment as
// the real program's do: a relative TANDREL_DRIVES, and no HOME.
class DrivesFromTheEnvironmentTest : public ::testing::Test {
protected:
    const std::string relative = "tandrel-relative-drives-" + std::to_string(::getpid());
    const ScopedEnvironmentVariable drives{"TANDREL_DRIVES", relative.c_str()};
    const ScopedEnvironmentVariable home{"HOME", nullptr};
    FakeServices fake;
    OutputFiles files{DriveMap::fromEnvironment()};
    Services services = fake.withFiles(files);
    Program program{Edition::full(), services};
};

TEST_F(DrivesFromTheEnvironmentTest, ARelativeDrivesFolderSavesNothingAndTheRunsSaySo)
{
    fake.messages.answers = {MessageBoxAnswer::No};
    runBothWindows(program);
    ASSERT_EQ(fake.messages.shown.size(), 2u);
    EXPECT_EQ(fake.messages.shown[1].prompt, "Ha habido un error. Seguimos?")
        << "as for any drive E that fails";
    EXPECT_TRUE(fake.messages.shown[0].prompt.startsWith(
        QStringLiteral("No se ha podido guardar el resultado en C:\\tandrel1.txt\n(%1/C/tandrel1.txt).")
            .arg(QString::fromStdString(relative))))
        << fake.messages.shown[0].prompt.toStdString();
    EXPECT_FALSE(fs::exists(relative)) << "nothing is made in the current directory";
}

}  // namespace
}  // namespace tandrel::testing
