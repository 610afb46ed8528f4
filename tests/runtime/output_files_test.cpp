// SPDX-License-Identifier: MIT
#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include "runtime/output_files.h"
#include "tests/support/ordinary_user.h"
#include "tests/support/started_program.h"
#include "tests/support/temp_dir.h"

namespace tandrel {
namespace {

namespace fs = std::filesystem;
using testing::AsOrdinaryUser;
using testing::fileBytes;
using testing::handToOrdinaryUser;
using testing::kOrdinaryGroup;
using testing::kOrdinaryUser;
using testing::namesIn;
using testing::StartedProgram;
using testing::TempDir;
using testing::writeFile;

class OutputFilesTest : public ::testing::Test {
protected:
    TempDir drives;
    OutputFiles files{DriveMap(drives.path())};
    fs::path driveC() const { return drives.path() / "C"; }
    fs::path result() const { return driveC() / "tandrel1.txt"; }
    void writeEarlierResult() const
    {
        fs::create_directories(driveC());
        writeFile(result(), "earlier result\r\n");
    }
    // Opens the result file and, if it opened, writes `lines` into it.
    std::optional<OutputFiles::Number> openAndWrite(std::initializer_list<std::string_view> lines)
    {
        const auto file = files.open("C:\\tandrel1.txt");
        for (const std::string_view line : lines)
            EXPECT_TRUE(!file || files.writeLine(*file, line)) << line;
        return file;
    }
};

TEST_F(OutputFilesTest, MapsEachDriveToAFolderOfItsOwn)
{
    const DriveMap map(drives.path());
    EXPECT_EQ(map.hostPath("C:\\tandrel1.txt"), drives.path() / "C" / "tandrel1.txt");
    EXPECT_EQ(map.hostPath("E:\\zz_sumadepi.txt"), drives.path() / "E" / "zz_sumadepi.txt");
}

TEST_F(OutputFilesTest, LinesGoToAHiddenNewFileFlushedAtOnceAndTheCommitPutsItInPlace)
{
    const auto file = openAndWrite({"Pi = 3,", ""});
    ASSERT_TRUE(file);
    // Flushed at once, but beside the fixed path, under a name no result has.
    const std::vector<std::string> names = namesIn(driveC());
    ASSERT_EQ(names.size(), 1u);
    EXPECT_TRUE(names[0].starts_with(".tandrel1.txt.")) << names[0];
    EXPECT_EQ(fileBytes(driveC() / names[0]), "Pi = 3,\r\n\r\n");
    EXPECT_FALSE(fs::exists(result()));

    EXPECT_TRUE(files.commit(*file));
    EXPECT_EQ(namesIn(driveC()), std::vector<std::string>{"tandrel1.txt"});
    EXPECT_EQ(fileBytes(result()), "Pi = 3,\r\n\r\n");
}

TEST_F(OutputFilesTest, TheEarlierFileStaysWholeUntilTheCommit)
{
    writeEarlierResult();
    const auto file = openAndWrite({"new result"});
    ASSERT_TRUE(file);
    EXPECT_EQ(fileBytes(result()), "earlier result\r\n");
    ASSERT_TRUE(files.commit(*file));
    EXPECT_EQ(fileBytes(result()), "new result\r\n");
}

TEST_F(OutputFilesTest, AnEmptyFileCommittedEmptiesTheFixedPath)
{
    writeEarlierResult();
    const auto file = files.open("C:\\tandrel1.txt");
    ASSERT_TRUE(file && files.commit(*file));
    EXPECT_EQ(fileBytes(result()), "");
    EXPECT_TRUE(fs::is_regular_file(result()));
}

TEST_F(OutputFilesTest, ACommittedFileStaysOpenButTakesNoMoreLines)
{
    const auto file = openAndWrite({"whole"});
    ASSERT_TRUE(file && files.commit(*file));
    EXPECT_EQ(files.openCount(), 1u);
    EXPECT_FALSE(files.writeLine(*file, "after"));
    EXPECT_FALSE(files.commit(*file));
    files.closeAll();
    EXPECT_EQ(fileBytes(result()), "whole\r\n") << "closing leaves a committed file in place";
}

TEST_F(OutputFilesTest, CloseAllRemovesWhatWasNeverCommittedAndKeepsTheEarlierFile)
{
    writeEarlierResult();
    const auto first = openAndWrite({"lost"});
    const auto second = files.open("E:\\b.txt");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(files.openCount(), 2u);
    files.closeAll();
    EXPECT_EQ(files.openCount(), 0u);
    EXPECT_FALSE(files.writeLine(*first, "too late"));
    EXPECT_FALSE(files.commit(*first));
    EXPECT_EQ(namesIn(driveC()), std::vector<std::string>{"tandrel1.txt"});
    EXPECT_EQ(fileBytes(result()), "earlier result\r\n");
    EXPECT_TRUE(namesIn(drives.path() / "E").empty());
}

TEST_F(OutputFilesTest, TheDestructorRemovesWhatWasNeverCommitted)
{
    {
        OutputFiles scoped{DriveMap(drives.path())};
        const auto file = scoped.open("C:\\tandrel1.txt");
        ASSERT_TRUE(file && scoped.writeLine(*file, "lost"));
    }
    EXPECT_TRUE(namesIn(driveC()).empty());
}

// What may lie beside the fixed path under a hidden name when a file for it is opened:
// the leftovers of a killed run go, everything else stays. None is reused or taken for
// the result.
struct BesideTheFixedPath {
    const char* name;
    const char* fileName;
    // Makes the entry at `path`; false when it cannot be made here.
    std::function<bool(const fs::path& path)> make;
    bool removed;
};

void PrintTo(const BesideTheFixedPath& c, std::ostream* out)
{
    *out << c.name;
}

class HiddenFilesBesideTheFixedPath : public OutputFilesTest,
                                      public ::testing::WithParamInterface<BesideTheFixedPath> {};

constexpr const char* kLeftoverName = ".tandrel1.txt.0123456789abcdef.tmp";

bool halfAResult(const fs::path& path)
{
    writeFile(path, "half a resu");
    return true;
}

TEST_P(HiddenFilesBesideTheFixedPath, AreRemovedOnlyWhenAKilledRunLeftThem)
{
    const BesideTheFixedPath& c = GetParam();
    fs::create_directories(driveC());
    const fs::path path = driveC() / c.fileName;
    if (!c.make(path))
        GTEST_SKIP() << "only the superuser gives a file to someone else";
    const auto file = openAndWrite({"whole"});
    ASSERT_TRUE(file && files.commit(*file));
    EXPECT_EQ(fileBytes(result()), "whole\r\n");
    files.closeAll();
    EXPECT_EQ(fs::exists(fs::symlink_status(path)), !c.removed);
    if (!c.removed && fs::is_regular_file(fs::symlink_status(path))) {
        EXPECT_EQ(fileBytes(path), "half a resu");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HiddenFilesBesideTheFixedPath,
    ::testing::Values(
        BesideTheFixedPath{"left_by_a_killed_run", kLeftoverName, halfAResult, true},
        BesideTheFixedPath{"held_by_a_living_program", kLeftoverName,
                           [](const fs::path& path) {
                               halfAResult(path);
                               // Held as a running program holds its file; let go when the
                               // test program ends.
                               const int held = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
                               return held >= 0 && ::flock(held, LOCK_EX | LOCK_NB) == 0;
                           },
                           false},
        BesideTheFixedPath{"of_another_result", ".zz_sumadepi.txt.0123456789abcdef.tmp", halfAResult, false},
        BesideTheFixedPath{"of_another_pattern", ".tandrel1.txt.0123456789ABCDEF.tmp", halfAResult, false},
        BesideTheFixedPath{"of_another_user", kLeftoverName,
                           [](const fs::path& path) {
                               halfAResult(path);
                               return ::geteuid() == 0
                                      && ::chown(path.c_str(), kOrdinaryUser, kOrdinaryGroup) == 0;
                           },
                           false},
        BesideTheFixedPath{"a_link", kLeftoverName,
                           [](const fs::path& path) {
                               fs::create_symlink("tandrel1.txt", path);
                               return true;
                           },
                           false}),
    [](const auto& info) { return std::string(info.param.name); });

// A run that ends by exit() with its file open, as the toolkit ends a program whose
// display went away, leaves no hidden file; one that is killed leaves one, which the next
// run removes.
TEST_F(OutputFilesTest, NoHiddenFileOutlivesAnEndedOrKilledProgram)
{
    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "killed" : "ended by exit()");
        StartedProgram writer(TANDREL_RESULT_WRITER, {drives.path().string(), killed ? "killed" : "exit"});
        ASSERT_TRUE(writer.started());
        const int status = writer.wait();
        EXPECT_EQ(killed ? WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL
                         : WIFEXITED(status) && WEXITSTATUS(status) == 1,
                  true)
            << status;
        const std::vector<std::string> names = namesIn(driveC());
        EXPECT_EQ(
            std::count_if(names.begin(), names.end(), [](const std::string& name) { return name[0] == '.'; }),
            killed ? 1 : 0);
        const auto file = openAndWrite({"whole"});
        ASSERT_TRUE(file && files.commit(*file));
        files.closeAll();
        EXPECT_EQ(namesIn(driveC()), std::vector<std::string>{"tandrel1.txt"});
    }
}

TEST_F(OutputFilesTest, NewFilesAreReadableByAllAndWritableByTheUserUnderTheUmask)
{
    const mode_t previous = ::umask(0);
    const auto open = files.open("C:\\tandrel1.txt");
    ::umask(027);
    const auto masked = files.open("E:\\b.txt");
    ::umask(previous);
    ASSERT_TRUE(open && masked && files.commit(*open) && files.commit(*masked));
    EXPECT_EQ(fs::status(result()).permissions(), fs::perms(0644));
    EXPECT_EQ(fs::status(drives.path() / "E" / "b.txt").permissions(), fs::perms(0640));
    // Nor are the folders it makes writable by others: it would refuse them.
    EXPECT_EQ(fs::status(driveC()).permissions(), fs::perms(0755));
}

// A file replaced, by a result or by a file the user named, leaves its permissions to the
// new one whatever the umask, and under the superuser its owner and group: replacing it
// neither opens it to others nor takes it from its owner.
TEST_F(OutputFilesTest, AReplacedFileKeepsItsModeAndUnderTheSuperuserItsOwner)
{
    const bool superuser = ::geteuid() == 0;
    const mode_t previous = ::umask(077);
    for (const fs::perms mode : {fs::perms(0600), fs::perms(0640), fs::perms(0664), fs::perms(0444)}) {
        SCOPED_TRACE(static_cast<int>(mode));
        for (const bool named : {false, true}) {
            writeEarlierResult();
            fs::permissions(result(), mode);
            if (superuser) {
                ASSERT_EQ(::chown(result().c_str(), kOrdinaryUser, kOrdinaryGroup), 0);
            }
            // Read-only for its owner: only the superuser may replace it.
            const bool replaceable = superuser || (mode & fs::perms::owner_write) != fs::perms::none;
            if (named) {
                EXPECT_EQ(writeWholeFile(result(), "whole\r\n").saved, replaceable);
            } else {
                const auto file = openAndWrite({"whole"});
                EXPECT_EQ(file && files.commit(*file), replaceable);
                files.closeAll();
            }
            struct stat status {};
            ASSERT_EQ(::stat(result().c_str(), &status), 0);
            EXPECT_EQ(fs::status(result()).permissions(), mode);
            if (superuser) {
                EXPECT_EQ(std::make_pair(status.st_uid, status.st_gid),
                          std::make_pair(kOrdinaryUser, kOrdinaryGroup));
            }
            EXPECT_EQ(fileBytes(result()), replaceable ? "whole\r\n" : "earlier result\r\n");
            fs::remove(result());
        }
    }
    ::umask(previous);
}

// Whatever the folder takes as a name, the hidden file beside it fits too.
TEST_F(OutputFilesTest, AWholeFileTakesTheLongestNameTheFolderTakes)
{
    fs::create_directories(driveC());
    const std::string accents = "\xc3\xa9";  // é, two bytes
    struct Name {
        std::string name;
        int error;
    };
    const Name names[] = {
        {std::string(251, 'a') + ".png", 0},
        {std::string(123, 'a') +
             [&] {
                 std::string twice;
                 for (int i = 0; i < 64; ++i)
                     twice += accents;
                 return twice;
             }()
             + ".png",
         0},
        {std::string(252, 'a') + ".png", ENAMETOOLONG},
    };
    for (const Name& each : names) {
        SCOPED_TRACE(each.name.size());
        const WholeFileWrite written = writeWholeFile(driveC() / each.name, "picture");
        EXPECT_EQ(written.saved, each.error == 0);
        EXPECT_EQ(written.error, each.error);
        EXPECT_EQ(namesIn(driveC()),
                  each.error == 0 ? std::vector<std::string>{each.name} : std::vector<std::string>{});
        fs::remove_all(driveC());
        fs::create_directories(driveC());
    }
}

// A device is no file to replace: refused before anything is made beside it. The
// superuser makes one of its own to try (the system's /dev/null is no place to try
// what it may replace); an ordinary user, who may not, tries the system's, which it
// could not replace anyway.
TEST_F(OutputFilesTest, AWholeFileRefusesADevice)
{
    fs::create_directories(driveC());
    fs::path device = driveC() / "null";
    if (::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        device = "/dev/null";
    const WholeFileWrite written = writeWholeFile(device, "picture");
    EXPECT_FALSE(written.saved);
    EXPECT_TRUE(written.notAFile);
    EXPECT_TRUE(fs::is_character_file(device));
}

// Asked to stop at the last moment before the rename, as a signal to end asks: the path
// keeps what it held and nothing is left beside it.
TEST_F(OutputFilesTest, AWholeFileAskedToStopLeavesThePathAsItWas)
{
    writeEarlierResult();
    const WholeFileWrite written = writeWholeFile(result(), "whole", [] { return true; });
    EXPECT_TRUE(written.stopped);
    EXPECT_FALSE(written.saved);
    EXPECT_EQ(fileBytes(result()), "earlier result\r\n");
    EXPECT_EQ(namesIn(driveC()), std::vector<std::string>{"tandrel1.txt"});
    EXPECT_TRUE(writeWholeFile(result(), "whole", [] { return false; }).saved);
    EXPECT_EQ(fileBytes(result()), "whole");
}

// What may stand at the fixed path, and whether the new file takes its place.
struct AtTheFixedPath {
    const char* name;
    std::function<void(const fs::path& fixed, const fs::path& elsewhere)> make;
    bool replaced;
};

void PrintTo(const AtTheFixedPath& c, std::ostream* out)
{
    *out << c.name;
}

class WhatStandsAtTheFixedPath : public OutputFilesTest,
                                 public ::testing::WithParamInterface<AtTheFixedPath> {
protected:
    TempDir elsewhere;
};

TEST_P(WhatStandsAtTheFixedPath, IsReplacedByTheWholeFileAndNothingBehindALinkIsTouched)
{
    fs::create_directories(driveC());
    const fs::path target = elsewhere.path() / "someone's file";
    writeFile(target, "not a result");
    GetParam().make(result(), target);
    const fs::file_type before = fs::symlink_status(result()).type();
    const auto file = openAndWrite({"whole"});
    EXPECT_EQ(file && files.commit(*file), GetParam().replaced);
    if (GetParam().replaced) {
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(result())));
        EXPECT_EQ(fileBytes(result()), "whole\r\n");
    } else {
        EXPECT_EQ(fs::symlink_status(result()).type(), before) << "left as it was";
    }
    EXPECT_EQ(fileBytes(target), "not a result");
    EXPECT_EQ(namesIn(elsewhere.path()), std::vector<std::string>{"someone's file"});
}

// A file the user names is written the same way: whole, and in its place.
TEST_P(WhatStandsAtTheFixedPath, IsReplacedAsWellByAWholeFileTheUserNamed)
{
    fs::create_directories(driveC());
    const fs::path target = elsewhere.path() / "someone's file";
    writeFile(target, "not a result");
    GetParam().make(result(), target);
    const fs::file_type before = fs::symlink_status(result()).type();
    EXPECT_EQ(writeWholeFile(result(), "whole").saved, GetParam().replaced);
    if (GetParam().replaced) {
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(result())));
        EXPECT_EQ(fileBytes(result()), "whole");
    } else
        EXPECT_EQ(fs::symlink_status(result()).type(), before) << "left as it was";
    EXPECT_EQ(fileBytes(target), "not a result");
    EXPECT_EQ(namesIn(elsewhere.path()), std::vector<std::string>{"someone's file"});
    EXPECT_EQ(namesIn(driveC()), std::vector<std::string>{"tandrel1.txt"});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WhatStandsAtTheFixedPath,
    ::testing::Values(
        AtTheFixedPath{"nothing", [](const fs::path&, const fs::path&) {}, true},
        AtTheFixedPath{"a_file", [](const fs::path& fixed, const fs::path&) { writeFile(fixed, "earlier"); },
                       true},
        AtTheFixedPath{
            "a_link_to_a_file",
            [](const fs::path& fixed, const fs::path& target) { fs::create_symlink(target, fixed); }, true},
        AtTheFixedPath{"a_link_to_a_folder",
                       [](const fs::path& fixed, const fs::path& target) {
                           fs::create_directory_symlink(target.parent_path(), fixed);
                       },
                       true},
        AtTheFixedPath{"a_link_to_nowhere",
                       [](const fs::path& fixed, const fs::path& target) {
                           fs::create_symlink(target.parent_path() / "nowhere", fixed);
                       },
                       true},
        AtTheFixedPath{"a_folder",
                       [](const fs::path& fixed, const fs::path&) { fs::create_directory(fixed); }, false},
        AtTheFixedPath{
            "a_named_pipe",
            [](const fs::path& fixed, const fs::path&) { ASSERT_EQ(::mkfifo(fixed.c_str(), 0644), 0); },
            false},
        AtTheFixedPath{"a_socket",
                       [](const fs::path& fixed, const fs::path&) {
                           ASSERT_EQ(::mknod(fixed.c_str(), S_IFSOCK | 0644, 0), 0);
                       },
                       false}),
    [](const auto& info) { return std::string(info.param.name); });

// Drive folders others could tamper with, and those they cannot.
struct DriveFolderCase {
    const char* name;
    // Makes `folder`; false when the case cannot be made here.
    std::function<bool(const fs::path& folder, const fs::path& elsewhere)> make;
    bool used;
};

void PrintTo(const DriveFolderCase& c, std::ostream* out)
{
    *out << c.name;
}

class DriveFolders : public OutputFilesTest, public ::testing::WithParamInterface<DriveFolderCase> {
protected:
    TempDir elsewhere;
};

TEST_P(DriveFolders, AreUsedOnlyWhereNoOneElseCouldSwapTheFiles)
{
    if (!GetParam().make(driveC(), elsewhere.path()))
        GTEST_SKIP() << "only the superuser gives a link or a folder to someone else";
    const auto file = openAndWrite({});
    EXPECT_EQ(file && files.commit(*file), GetParam().used);
    // A refused folder gets nothing, not even a file that is removed again.
    EXPECT_EQ(namesIn(elsewhere.path()).size(), GetParam().used ? 1u : 0u);
}

bool folderWithMode(const fs::path& folder, const fs::path& elsewhere, fs::perms mode)
{
    fs::create_directory_symlink(elsewhere, folder);
    fs::permissions(elsewhere, mode);
    return true;
}

// The drive folder is fine; the drives folder above it holds it.
bool drivesFolderWithMode(const fs::path& folder, const fs::path& elsewhere, fs::perms mode)
{
    fs::permissions(folder.parent_path(), mode);
    return folderWithMode(folder, elsewhere, fs::perms(0755));
}

bool givenToSomeoneElse(const fs::path& folder)
{
    return ::geteuid() == 0 && ::chown(folder.c_str(), kOrdinaryUser, kOrdinaryGroup) == 0;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DriveFolders,
    ::testing::Values(DriveFolderCase{"a_link_of_the_user",
                                      [](const fs::path& folder, const fs::path& elsewhere) {
                                          return folderWithMode(folder, elsewhere, fs::perms(0755));
                                      },
                                      true},
                      DriveFolderCase{"a_link_of_someone_else",
                                      [](const fs::path& folder, const fs::path& elsewhere) {
                                          fs::create_directory_symlink(elsewhere, folder);
                                          return ::geteuid() == 0
                                                 && ::lchown(folder.c_str(), kOrdinaryUser, kOrdinaryGroup)
                                                        == 0;
                                      },
                                      false},
                      DriveFolderCase{"anyone_may_write",
                                      [](const fs::path& folder, const fs::path& elsewhere) {
                                          return folderWithMode(folder, elsewhere, fs::perms(0777));
                                      },
                                      false},
                      DriveFolderCase{"anyone_may_write_with_the_sticky_bit",
                                      [](const fs::path& folder, const fs::path& elsewhere) {
                                          return folderWithMode(folder, elsewhere, fs::perms(01777));
                                      },
                                      true},
                      DriveFolderCase{"the_group_may_write",
                                      [](const fs::path& folder, const fs::path& elsewhere) {
                                          return folderWithMode(folder, elsewhere, fs::perms(0775));
                                      },
                                      false},
                      DriveFolderCase{"the_group_may_write_with_the_sticky_bit",
                                      [](const fs::path& folder, const fs::path& elsewhere) {
                                          return folderWithMode(folder, elsewhere, fs::perms(01775));
                                      },
                                      true},
                      DriveFolderCase{"of_someone_else",
                                      [](const fs::path& folder, const fs::path& elsewhere) {
                                          return folderWithMode(folder, elsewhere, fs::perms(0755))
                                                 && givenToSomeoneElse(elsewhere);
                                      },
                                      false},
                      DriveFolderCase{"in_a_drives_folder_anyone_may_write",
                                      [](const fs::path& folder, const fs::path& elsewhere) {
                                          return drivesFolderWithMode(folder, elsewhere, fs::perms(0777));
                                      },
                                      false},
                      DriveFolderCase{"in_a_drives_folder_the_group_may_write",
                                      [](const fs::path& folder, const fs::path& elsewhere) {
                                          return drivesFolderWithMode(folder, elsewhere, fs::perms(0770));
                                      },
                                      false},
                      DriveFolderCase{"in_a_shared_drives_folder_with_the_sticky_bit",
                                      [](const fs::path& folder, const fs::path& elsewhere) {
                                          return drivesFolderWithMode(folder, elsewhere, fs::perms(01777));
                                      },
                                      true},
                      DriveFolderCase{"in_a_drives_folder_of_someone_else",
                                      [](const fs::path& folder, const fs::path& elsewhere) {
                                          return drivesFolderWithMode(folder, elsewhere, fs::perms(0755))
                                                 && givenToSomeoneElse(folder.parent_path());
                                      },
                                      false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OutputFilesTest, OpenFailsWhenTheDriveFolderIsAFile)
{
    writeFile(drives.path() / "E", "not a folder");
    EXPECT_FALSE(files.open("E:\\tandrel_num_b.txt"));
    EXPECT_EQ(files.openCount(), 0u);
}

TEST_F(OutputFilesTest, ARootThatIsNotAnAbsolutePathIsNeverWrittenUnder)
{
    const std::string relative = "tandrel-relative-root-" + std::to_string(::getpid());
    OutputFiles relativeFiles{DriveMap(relative)};
    EXPECT_FALSE(relativeFiles.open("C:\\tandrel1.txt"));
    EXPECT_FALSE(fs::exists(relative)) << "nothing made in the current directory";
    // Nor under an empty root, nor at the fixed path taken as it is.
    OutputFiles withoutRoot{DriveMap({})};
    EXPECT_FALSE(withoutRoot.open("C:\\tandrel1.txt"));
    EXPECT_FALSE(fs::exists("C/tandrel1.txt"));
    EXPECT_FALSE(fs::exists("C:\\tandrel1.txt"));
}

TEST_F(OutputFilesTest, AFileWhoseFolderWasRemovedTakesNoLinesAndCannotBeCommitted)
{
    const auto file = openAndWrite({"kept"});
    ASSERT_TRUE(file);
    fs::remove_all(driveC());
    EXPECT_FALSE(files.writeLine(*file, "lost"));
    EXPECT_FALSE(files.commit(*file));
    EXPECT_FALSE(fs::exists(result()));
}

TEST_F(OutputFilesTest, AFileWhoseFolderWasMovedAwayIsNotCommitted)
{
    const auto file = openAndWrite({"whole"});
    ASSERT_TRUE(file);
    fs::rename(driveC(), drives.path() / "moved");
    EXPECT_FALSE(files.commit(*file)) << "the fixed path has not got it";
    EXPECT_FALSE(fs::exists(result()));
}

TEST_F(OutputFilesTest, AWholeFileIsNeverWrittenWhereItsFolderIsMissingOrTheFileMayNotBeWritten)
{
    EXPECT_EQ(writeWholeFile(drives.path() / "no such folder" / "x.png", "picture").error, ENOENT);
    EXPECT_FALSE(fs::exists(drives.path() / "no such folder"));
    EXPECT_EQ(writeWholeFile(drives.path() / "", "picture").error, EISDIR);
    // The user's own folder and file, which the user may not write.
    writeEarlierResult();
    ASSERT_TRUE(handToOrdinaryUser(driveC()) && handToOrdinaryUser(result()));
    fs::permissions(result(), fs::perms::owner_read);
    {
        const AsOrdinaryUser user;
        ASSERT_TRUE(user.active()) << "the user cannot be changed";
        EXPECT_EQ(writeWholeFile(result(), "picture").error, EACCES);
        fs::permissions(driveC(), fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_EQ(writeWholeFile(driveC() / "x.png", "picture").error, EACCES);
        fs::permissions(driveC(), fs::perms::owner_all);
    }
    EXPECT_EQ(fileBytes(result()), "earlier result\r\n");
    EXPECT_EQ(namesIn(driveC()), std::vector<std::string>{"tandrel1.txt"});
}

TEST_F(OutputFilesTest, ANumberNeverOpenedCannotBeWrittenOrCommitted)
{
    EXPECT_FALSE(files.writeLine(42, "x"));
    EXPECT_FALSE(files.commit(42));
}

}  // namespace
}  // namespace tandrel
