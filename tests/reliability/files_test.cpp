// SPDX-License-Identifier: MIT
// The result, digit and sum files where the machine refuses them: each refusal gives
// the question or the message it should, and what was on disk before stays as it was.
#include <QLineEdit>
#include <QPushButton>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "engine/archimedes.h"
#include "engine/leibniz/run.h"
#include "tests/reliability/quiet_runs.h"
#include "tests/support/file_faults.h"
#include "tests/support/leibniz_runs.h"
#include "tests/support/ordinary_user.h"
#include "tests/support/print_qstring.h"
#include "tests/support/program_fixture.h"
#include "windows/archimedes/archimedes_window.h"
#include "windows/archimedes/ui_archimedes_window.h"
#include "windows/leibniz/leibniz_window.h"
#include "windows/leibniz/ui_leibniz_window.h"
#include "windows/main/main_window.h"
#include "windows/main/ui_main_window.h"

namespace tandrel::testing {
namespace {

namespace fs = std::filesystem;

const std::string kEarlierBytes = "resultado anterior\r\n";
const QString kQuestion = QStringLiteral("Ha habido un error. Seguimos?");

// What making a fault left behind.
struct Made {
    // Why the fault cannot be made here; empty when it was made.
    std::string skip;
    // A file that was there before the run and must come through it unchanged.
    fs::path kept;
    // The run is to be made with the rights of an ordinary user.
    bool asOrdinaryUser = false;
    // The disk has no room left from this display request of the run on (0: from its start).
    std::optional<int> noRoomFromDisplay;
    std::shared_ptr<ImmutableFile> immutable;
};

// A fault at the place of one output file, given the drives folder and the file's path
// in it.
struct Fault {
    const char* name;
    std::function<Made(const fs::path& drives, const fs::path& file)> make;
};

constexpr auto kReadOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
constexpr auto kReadAndSearch =
    kReadOnly | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;

Made earlierFile(const fs::path& file)
{
    fs::create_directories(file.parent_path());
    writeFile(file, kEarlierBytes);
    Made made;
    made.kept = file;
    return made;
}

// Permissions bite an ordinary user, which is whom the run is made as.
Made asOrdinaryUser(Made made)
{
    made.asOrdinaryUser = true;
    return made;
}

Made readOnlyFile(const fs::path& file)
{
    Made made = earlierFile(file);
    fs::permissions(file, kReadOnly);
    // The folder is the writer's own, so that only the file's own mode stands in the way.
    EXPECT_TRUE(handToOrdinaryUser(file.parent_path()));
    return made;
}

Made readOnlyDrivesFolder(const fs::path& drives)
{
    fs::permissions(drives, kReadAndSearch);
    EXPECT_TRUE(handToOrdinaryUser(drives));
    return {};
}

const Fault kReadOnlyFile{"read_only_file", [](const fs::path&, const fs::path& file) {
                              return asOrdinaryUser(readOnlyFile(file));
                          }};

const Fault kImmutableFile{"immutable_file", [](const fs::path&, const fs::path& file) {
                               Made made = earlierFile(file);
                               made.immutable = std::make_shared<ImmutableFile>(file);
                               if (!made.immutable->set())
                                   made.skip = "the immutable attribute cannot be set here";
                               return made;
                           }};

const Fault kDriveFolderNotCreatable{
    "drive_folder_not_creatable",
    [](const fs::path& drives, const fs::path&) { return asOrdinaryUser(readOnlyDrivesFolder(drives)); }};

// Not even the superuser makes a folder inside a regular file.
const Fault kDrivesFolderIsAFile{"drives_folder_is_a_file", [](const fs::path& drives, const fs::path&) {
                                     fs::remove_all(drives);
                                     return earlierFile(drives);
                                 }};

const Fault kDriveFolderIsAFile{"drive_folder_is_a_file", [](const fs::path&, const fs::path& file) {
                                    return earlierFile(file.parent_path());
                                }};

const Fault kFolderAtTheFixedPath{"folder_at_the_fixed_path", [](const fs::path&, const fs::path& file) {
                                      fs::create_directories(file);
                                      return Made{};
                                  }};

// No file to replace, and no reader waits on it.
const Fault kNamedPipeAtTheFixedPath{"named_pipe_at_the_fixed_path",
                                     [](const fs::path&, const fs::path& file) {
                                         fs::create_directories(file.parent_path());
                                         EXPECT_EQ(::mkfifo(file.c_str(), 0644), 0);
                                         return Made{};
                                     }};

Made fullDiskFromDisplay(const fs::path& file, int display)
{
    Made made = earlierFile(file);
    made.noRoomFromDisplay = display;
    return made;
}

const Fault kFullDisk{"full_disk",
                      [](const fs::path&, const fs::path& file) { return fullDiskFromDisplay(file, 0); }};

// Ten displays of the long division, then the first column of the addition: the digit
// file is in place by then.
const Fault kFullDiskFromTheAddition{
    "full_disk_from_the_addition",
    [](const fs::path&, const fs::path& file) { return fullDiskFromDisplay(file, 10 + 1); }};

// Another user could swap the new file for one of theirs before it is put in place.
const Fault kDriveFolderAnyoneMayWrite{"drive_folder_anyone_may_write",
                                       [](const fs::path&, const fs::path& file) {
                                           Made made = earlierFile(file);
                                           fs::permissions(file.parent_path(), fs::perms::all);
                                           return made;
                                       }};

// Another user, or the drive folder's group, could rename the new file away and put a
// file of their own in its place before it is put in place.
const Fault kDriveFolderOfAnotherUser{
    "drive_folder_of_another_user", [](const fs::path&, const fs::path& file) {
        Made made = earlierFile(file);
        if (!runningAsSuperuser() || ::chown(file.parent_path().c_str(), kOrdinaryUser, kOrdinaryGroup) != 0)
            made.skip = "only the superuser can give a folder to another user";
        return made;
    }};

// The same for the drive folder, since the group could put a folder of its own in its
// place.
const Fault kDrivesFolderTheGroupMayWrite{"drives_folder_the_group_may_write",
                                          [](const fs::path& drives, const fs::path& file) {
                                              Made made = earlierFile(file);
                                              fs::permissions(drives, fs::perms(0775));
                                              return made;
                                          }};

// In a drives folder anyone may write to, as a shared one under /tmp, another user makes
// the drive folder a link to a folder of this user's, whose file of the same name the run
// must not replace.
const Fault kDriveFolderLinkedByAnotherUser{
    "drive_folder_linked_by_another_user", [](const fs::path& drives, const fs::path& file) {
        Made made;
        if (!runningAsSuperuser()) {
            made.skip = "only the superuser can stand in for another user";
            return made;
        }
        const fs::path victim = drives / "victim";
        made = earlierFile(victim / file.filename());
        fs::permissions(drives, fs::perms::all | fs::perms::sticky_bit);
        const AsOrdinaryUser other;
        if (!other.active())
            made.skip = "the user cannot be changed";
        else
            fs::create_directory_symlink(victim, file.parent_path());
        return made;
    }};

// The faults of the file itself, for the sum file: its drive folder holds the digit file.
const Fault kFileFaults[] = {kReadOnlyFile, kImmutableFile, kFolderAtTheFixedPath, kNamedPipeAtTheFixedPath,
                             kFullDiskFromTheAddition};
const Fault kAllFaults[] = {
    kReadOnlyFile,
    kImmutableFile,
    kFolderAtTheFixedPath,
    kNamedPipeAtTheFixedPath,
    kDriveFolderNotCreatable,
    kDrivesFolderIsAFile,
    kDriveFolderIsAFile,
    kFullDisk,
    kDriveFolderAnyoneMayWrite,
    kDriveFolderOfAnotherUser,
    kDrivesFolderTheGroupMayWrite,
    kDriveFolderLinkedByAnotherUser,
};

void PrintTo(const Fault& fault, std::ostream* out)
{
    *out << fault.name;
}

std::string faultName(const ::testing::TestParamInfo<Fault>& info)
{
    return info.param.name;
}

// A program on fake services whose run meets one fault.
class FileFaultTest : public ProgramTest, public ::testing::WithParamInterface<Fault> {
protected:
    // Makes the fault at `fixedPath`; false when it cannot be made here.
    bool makeFault(std::string_view fixedPath)
    {
        path = fake.files.drives().hostPath(fixedPath);
        made = GetParam().make(fake.drives.path(), path);
        if (!made.kept.empty())
            keptBefore = fileBytes(made.kept);
        return made.skip.empty();
    }
    // Calls `run` with the rights, and the room on disk, the fault is made for.
    void runWithTheRights(const std::function<void()>& run)
    {
        std::optional<AsOrdinaryUser> ordinary;
        if (made.asOrdinaryUser) {
            ordinary.emplace();
            ASSERT_TRUE(ordinary->active()) << "the user cannot be changed";
        }
        std::optional<NoRoomOnDisk> noRoom;
        if (made.noRoomFromDisplay == 0)
            noRoom.emplace();
        else if (made.noRoomFromDisplay)
            fake.pacer.onAsked = [this, &noRoom] {
                if (fake.pacer.asked == *made.noRoomFromDisplay)
                    noRoom.emplace();
            };
        run();
        fake.pacer.onAsked = nullptr;
        if (made.noRoomFromDisplay) {
            ASSERT_TRUE(noRoom && noRoom->active()) << "the disk was never made full";
        }
    }
    void expectNothingLost() const
    {
        if (!made.kept.empty()) {
            EXPECT_EQ(fileBytes(made.kept), keptBefore) << made.kept;
        }
    }
    void expectUnsavedMessage(const ShownMessage& message, const char* fixedPath) const
    {
        EXPECT_EQ(message.title, "Error");
        EXPECT_EQ(message.style, (MessageBoxStyle{MessageBoxButtons::Ok, MessageBoxIcon::Critical}));
        EXPECT_TRUE(
            message.prompt.startsWith(QStringLiteral("No se ha podido guardar el resultado en %1\n(%2).")
                                          .arg(fixedPath, QString::fromStdString(path.string()))))
            << message.prompt.toStdString();
    }
    static bool exists(const fs::path& file)
    {
        std::error_code error;
        return fs::exists(file, error);
    }

    fs::path path;
    Made made;
    std::string keptBefore;
};

using LeibnizResultFaults = FileFaultTest;

TEST_P(LeibnizResultFaults, AreReportedWithTheResultAndKeepWhatWasThere)
{
    if (!makeFault(kLeibnizResultPath))
        GTEST_SKIP() << made.skip;
    // 1500 steps: the last checkpoint, at 1000, does not show the final approximation.
    const std::string result = workingResult("1500");
    ASSERT_FALSE(result.empty());
    LeibnizWindow& window = program.showLeibnizWindow("1500");
    runWithTheRights([&] { EXPECT_TRUE(runToItsEnd(window)); });
    EXPECT_EQ(window.ui().cancelButton->text(), "Terminado...");
    EXPECT_EQ(window.ui().stepBox->text(), "1000 decimales de 1500");
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    const ShownMessage& message = fake.messages.shown.front();
    expectUnsavedMessage(message, "C:\\tandrel1.txt");
    // Nothing of the result is lost: the message holds the lines the file would have.
    for (const QString& line : QString::fromStdString(result).split("\r\n", Qt::SkipEmptyParts))
        EXPECT_TRUE(message.prompt.contains(line)) << line.toStdString();
    expectNothingLost();
}

INSTANTIATE_TEST_SUITE_P(Faults, LeibnizResultFaults, ::testing::ValuesIn(kAllFaults), faultName);

using DigitFileFaults = FileFaultTest;

TEST_P(DigitFileFaults, AskAtTheFirstStepAndNoLeavesEverythingAsItWas)
{
    if (!makeFault(kArchimedesDigitPath))
        GTEST_SKIP() << made.skip;
    fake.messages.answers = {MessageBoxAnswer::No};
    ArchimedesWindow& window = program.showArchimedesWindow();
    runWithTheRights([&] {
        for (int tick = 0; tick < 4; ++tick)
            window.onStartTimerTick();
    });
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    EXPECT_EQ(fake.messages.shown[0].prompt, kQuestion);
    EXPECT_EQ(fake.messages.shown[0].style, (MessageBoxStyle{MessageBoxButtons::YesNo}));
    EXPECT_EQ(window.values().lowerBoundDigits, "1") << "asked before the first step's digit";
    EXPECT_TRUE(window.ui().additionFrame->isHidden()) << "no addition";
    EXPECT_FALSE(exists(fake.files.drives().hostPath(kArchimedesSumPath)));
    expectNothingLost();
}

INSTANTIATE_TEST_SUITE_P(Faults, DigitFileFaults, ::testing::ValuesIn(kAllFaults), faultName);

using SumFileFaults = FileFaultTest;

TEST_P(SumFileFaults, AreReportedAtTheEndWithTheDigitsSaved)
{
    if (!makeFault(kArchimedesSumPath))
        GTEST_SKIP() << made.skip;
    ArchimedesWindow& window = program.showArchimedesWindow();
    runWithTheRights([&] {
        for (int tick = 0; tick < 4; ++tick)
            window.onStartTimerTick();
    });
    ASSERT_EQ(fake.messages.shown.size(), 1u) << "no question: the long division met no failure";
    expectUnsavedMessage(fake.messages.shown.front(), "E:\\zz_sumadepi.txt");
    EXPECT_EQ(fileBytes(fake.files.drives().hostPath(kArchimedesDigitPath)).size(), 10012u);
    expectNothingLost();
}

INSTANTIATE_TEST_SUITE_P(Faults, SumFileFaults, ::testing::ValuesIn(kFileFaults), faultName);

// Folders that go while the program is not looking: removed, or moved away with the
// file in them, so that the fixed path would not have the result.
struct GoneFolder {
    const char* name;
    std::function<void(const fs::path& folder)> take;
};

void PrintTo(const GoneFolder& c, std::ostream* out)
{
    *out << c.name;
}

const GoneFolder kGoneFolders[] = {
    {"removed", [](const fs::path& folder) { fs::remove_all(folder); }},
    {"moved_away", [](const fs::path& folder) { fs::rename(folder, folder.parent_path() / "moved"); }},
};

class RemovedFolderTest : public ProgramTest {
protected:
    // Takes the drive folder of `fixedPath` away the first time the display pacer is
    // asked, that is at the run's first checkpoint or thousand step, while its file
    // is open.
    void takeDriveFolderAtTheFirstDisplay(std::string_view fixedPath, const GoneFolder& gone)
    {
        const fs::path folder = fake.files.drives().driveFolder(fixedPath);
        fake.pacer.onAsked = [this, folder, gone] {
            gone.take(folder);
            fake.pacer.onAsked = nullptr;
        };
    }
};

class GoneFolderTest : public RemovedFolderTest, public ::testing::WithParamInterface<GoneFolder> {};

TEST_P(GoneFolderTest, ALeibnizResultWhoseFolderWentDuringTheRunIsReportedWithTheResult)
{
    // Held back to last a second.
    fake.leibniz.hold = std::chrono::milliseconds(1000);
    const std::string count = "4503599927370496";
    const std::string result = workingResult(count);
    const fs::path folder = fake.files.drives().driveFolder(kLeibnizResultPath);
    LeibnizWindow& window = program.showLeibnizWindow(QString::fromStdString(count));
    for (int tick = 0; tick < 5; ++tick)
        window.onCountdownTick();
    // The folder goes once the run has its new file in it.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        std::error_code ignored;
        return !fs::is_empty(folder, ignored) && !ignored;
    }));
    ASSERT_TRUE(window.isRunning());
    GetParam().take(folder);
    ASSERT_TRUE(waitForTheRun(window));
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    const ShownMessage& message = fake.messages.shown.front();
    EXPECT_TRUE(message.prompt.startsWith("No se ha podido guardar el resultado en C:\\tandrel1.txt"))
        << message.prompt.toStdString();
    for (const QString& line : QString::fromStdString(result).split("\r\n", Qt::SkipEmptyParts))
        EXPECT_TRUE(message.prompt.contains(line)) << line.toStdString();
}

TEST_P(GoneFolderTest, ADigitFileWhoseFolderWentDuringTheLongDivisionIsReported)
{
    takeDriveFolderAtTheFirstDisplay(kArchimedesDigitPath, GetParam());
    ArchimedesWindow& window = program.showArchimedesWindow();
    for (int tick = 0; tick < 4; ++tick)
        window.onStartTimerTick();
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    EXPECT_TRUE(fake.messages.shown[0].prompt.startsWith(
        "No se ha podido guardar el resultado en E:\\tandrel_num_b.txt"))
        << fake.messages.shown[0].prompt.toStdString();
    // The sum file, opened afterwards, makes the folder again.
    EXPECT_EQ(fileBytes(fake.files.drives().hostPath(kArchimedesSumPath)).size(), 10005u);
    EXPECT_FALSE(fs::exists(fake.files.drives().hostPath(kArchimedesDigitPath)));
}

INSTANTIATE_TEST_SUITE_P(Ways, GoneFolderTest, ::testing::ValuesIn(kGoneFolders),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RemovedFolderTest, FoldersRemovedBetweenTwoRunsAreMadeAgain)
{
    LeibnizObserver quiet;
    OutputFiles& files = fake.files;
    ASSERT_FALSE(runLeibniz(readLeibnizCount("1"), quiet, files).fileFailed);
    // The whole drives folder goes, the drive folders in it with it.
    fs::remove_all(fake.drives.path());
    const LeibnizOutcome second = runLeibniz(readLeibnizCount("2"), quiet, files);
    EXPECT_FALSE(second.fileFailed);
    EXPECT_EQ(fileBytes(files.drives().hostPath(kLeibnizResultPath)), workingResult("2"));
}

}  // namespace
}  // namespace tandrel::testing
