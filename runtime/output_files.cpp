// SPDX-License-Identifier: MIT
#include "output_files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <random>
#include <sys/file.h>
#if defined(__linux__)
#include <sys/fsuid.h>
#endif
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tandrel {
namespace {

// Every OutputFiles alive, so that a process that exits with files still open removes
// their hidden files all the same.
std::vector<OutputFiles*>& liveOutputFiles();

void closeEveryLiveFile()
{
    for (OutputFiles* files : liveOutputFiles())
        files->closeAll();
}

std::vector<OutputFiles*>& liveOutputFiles()
{
    static std::vector<OutputFiles*> live;
    // Registered once the list is made, so that it runs before the list goes.
    [[maybe_unused]] static const int registered = std::atexit(closeEveryLiveFile);
    return live;
}

// The user the files are written as: on Linux the file-system user, which a thread may
// set apart from the effective one (setfsuid answers with it when given no valid user).
uid_t writingUser()
{
#if defined(__linux__)
    return static_cast<uid_t>(::setfsuid(static_cast<uid_t>(-1)));
#else
    return ::geteuid();
#endif
}

bool isOwnersOrTheSuperusers(const struct stat& entry)
{
    return entry.st_uid == writingUser() || entry.st_uid == 0;
}

// Whether no one but its owner (this user or the superuser) could rename or replace what
// is in the folder.
bool othersCannotChange(const struct stat& folder)
{
    const bool othersMayWrite = (folder.st_mode & (S_IWGRP | S_IWOTH)) != 0;
    return isOwnersOrTheSuperusers(folder) && (!othersMayWrite || (folder.st_mode & S_ISVTX) != 0);
}

bool sameFile(const struct stat& one, const struct stat& other)
{
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// Makes the folder and those above it that are missing, never writable by others
// whatever the umask: the program would refuse them.
void makeFolders(const std::filesystem::path& folder)
{
    // Up to the first folder that is there (or cannot be made for another reason), then
    // down again.
    std::vector<std::filesystem::path> missing;
    for (std::filesystem::path at = folder;
         ::mkdir(at.c_str(), 0755) != 0 && errno == ENOENT && at != at.parent_path(); at = at.parent_path())
        missing.push_back(at);
    std::reverse(missing.begin(), missing.end());
    for (const std::filesystem::path& at : missing)
        ::mkdir(at.c_str(), 0755);
}

// Whether the folders above `folder`, up to the drives folder `root`, are safe from
// others: one of them that another user could rename would let that user put a folder
// of theirs in the drive folder's place.
bool foldersAboveAreSafe(const std::filesystem::path& folder, std::filesystem::path root)
{
    if (!root.has_filename())
        root = root.parent_path();  // "/drives/" is "/drives"
    for (std::filesystem::path at = folder; at != root && at != at.parent_path();) {
        at = at.parent_path();
        struct stat entry {};
        if (::lstat(at.c_str(), &entry) != 0)
            return false;
        if (S_ISLNK(entry.st_mode) && (!isOwnersOrTheSuperusers(entry) || ::stat(at.c_str(), &entry) != 0))
            return false;
        if (!othersCannotChange(entry))
            return false;
    }
    return true;
}

// Opens the folder the files are made in, unless others could tamper with them there.
int openSafeFolder(const std::filesystem::path& folder, const std::filesystem::path& root)
{
    struct stat entry {};
    if (::lstat(folder.c_str(), &entry) != 0)
        return -1;
    const bool link = S_ISLNK(entry.st_mode);
    // Someone else's link would send the results wherever they chose.
    if (link && !isOwnersOrTheSuperusers(entry))
        return -1;
    const int descriptor =
        ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | (link ? 0 : O_NOFOLLOW));
    if (descriptor < 0)
        return -1;
    // Where someone else may rename others' files, they could swap the new file.
    struct stat opened {};
    if (::fstat(descriptor, &opened) != 0 || !othersCannotChange(opened)
        || !foldersAboveAreSafe(folder, root)) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

// What stands at the fixed path, as far as replacing it goes: nothing, a link, or a
// file the user could have written over may be replaced. A folder, a named pipe, a
// device or a socket is no file to replace: each is left as it is. A read-only file
// keeps.
struct Standing {
    bool replaceable = false;
    bool notAFile = false;
    int error = 0;  // errno where neither could be told, or the file may not be written
    // The mode, owner and group of a regular file there, for the file that replaces it.
    std::optional<struct stat> earlier;
};

Standing standingAt(int folder, const std::string& name)
{
    Standing standing;
    struct stat entry {};
    if (::fstatat(folder, name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0) {
        standing.replaceable = errno == ENOENT;
        standing.error = standing.replaceable ? 0 : errno;
    } else if (S_ISLNK(entry.st_mode)) {
        standing.replaceable = true;
    } else if (S_ISDIR(entry.st_mode)) {
        standing.error = EISDIR;
    } else if (!S_ISREG(entry.st_mode)) {
        standing.notAFile = true;
    } else if (const int probe =
                   ::openat(folder, name.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
               probe < 0) {
        standing.error = errno;
    } else {
        ::close(probe);
        standing.replaceable = true;
        standing.earlier = entry;
    }
    return standing;
}

// The permissions of a file replaced, which the new one takes: set-user and set-group
// bits are not taken over, a result being no program.
mode_t permissionsOf(const struct stat& earlier)
{
    return earlier.st_mode & (S_IRWXU | S_IRWXG | S_IRWXO);
}

// Gives the new file the owner and group of the one it replaces under the superuser, and
// then the permissions whatever the umask, so that replacing a file never opens it to
// others nor takes it from its owner. An ordinary user keeps the group where it is one
// of theirs.
void takeOver(int descriptor, const struct stat& earlier)
{
    const bool superuser = writingUser() == 0;
    [[maybe_unused]] const int owned =
        ::fchown(descriptor, superuser ? earlier.st_uid : static_cast<uid_t>(-1), earlier.st_gid);
    ::fchmod(descriptor, permissionsOf(earlier));
}

constexpr std::size_t kSuffixDigits = 16;
constexpr std::string_view kHiddenTail = ".tmp";

// ".tandrel1.txt.": the start of the hidden names for `fixedName`. A name too long to
// take the rest within the folder's longest name is cut, between characters, so that
// every name that fits has a hidden name that fits.
std::string hiddenHead(int folder, const std::string& fixedName)
{
    const long longest = ::fpathconf(folder, _PC_NAME_MAX);
    const std::size_t room = longest > 0 ? static_cast<std::size_t>(longest) : 255;
    constexpr std::size_t kAround = 2 + kSuffixDigits + kHiddenTail.size();
    std::size_t kept = fixedName.size();
    if (kept + kAround > room) {
        kept = room > kAround ? room - kAround : 0;
        // Not within a character of several bytes (UTF-8 continuation bytes are 10xxxxxx).
        while (kept > 0 && (static_cast<unsigned char>(fixedName[kept]) & 0xC0) == 0x80)
            --kept;
    }
    return "." + fixedName.substr(0, kept) + ".";
}

// ".tandrel1.txt.<16 random hex digits>.tmp": hidden, and new every time, so that a file
// an interrupted run left behind is never reused nor taken for a result.
bool isHiddenNameFor(std::string_view name, const std::string& head)
{
    if (name.size() != head.size() + kSuffixDigits + kHiddenTail.size() || !name.starts_with(head)
        || !name.ends_with(kHiddenTail))
        return false;
    const std::string_view suffix = name.substr(head.size(), kSuffixDigits);
    return suffix.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// Whether `name` in the folder is still the file open at `descriptor`.
bool stillNamed(int folder, const char* name, int descriptor)
{
    struct stat named {};
    struct stat opened {};
    return ::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && ::fstat(descriptor, &opened) == 0
           && sameFile(named, opened);
}

// Removes the hidden file `name` if it is the user's and no living program holds it: it
// is then what a killed run left behind.
void removeIfUnheld(int folder, const char* name)
{
    struct stat entry {};
    if (::fstatat(folder, name, &entry, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(entry.st_mode)
        || entry.st_uid != writingUser())
        return;
    const int descriptor = ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0 && stillNamed(folder, name, descriptor))
        ::unlinkat(folder, name, 0);
    ::close(descriptor);
}

void removeLeftovers(int folder, const std::string& head)
{
    const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0)
        return;
    DIR* entries = ::fdopendir(listing);
    if (entries == nullptr) {
        ::close(listing);
        return;
    }
    while (const dirent* entry = ::readdir(entries))
        if (isHiddenNameFor(entry->d_name, head))
            removeIfUnheld(folder, entry->d_name);
    ::closedir(entries);
}

// Makes the hidden file with `mode` under the umask, locked so that no other run takes it
// for a leftover; -1 with errno set where it cannot be made.
int createNewFile(int folder, const std::string& head, mode_t mode, std::string& newName)
{
    std::random_device random;
    for (int attempt = 0; attempt < 8; ++attempt) {
        char suffix[kSuffixDigits + 1];
        std::snprintf(suffix, sizeof suffix, "%08x%08x", random(), random());
        newName = head + suffix + std::string(kHiddenTail);
        const int descriptor =
            ::openat(folder, newName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (descriptor < 0 && errno == EEXIST)
            continue;
        if (descriptor < 0)
            return -1;
        // Another run that started between the making and the lock may have removed it as
        // a leftover: then another name is tried. A file system without locks leaves the
        // file unlocked, and no other run can lock it either to remove it.
        const bool held = ::flock(descriptor, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
        if (held && stillNamed(folder, newName.c_str(), descriptor))
            return descriptor;
        ::close(descriptor);
    }
    errno = EEXIST;
    return -1;
}

// The hidden file for what stands at `name`, with the earlier file's mode and owner;
// -1 where nothing there may be replaced, `standing` saying why.
int startReplacing(int folder, const std::string& name, std::string& newName, Standing& standing)
{
    standing = standingAt(folder, name);
    if (!standing.replaceable)
        return -1;
    const std::string head = hiddenHead(folder, name);
    removeLeftovers(folder, head);
    // Made no more open than the file it replaces from the start: whoever opened it
    // meanwhile would read what is written later.
    const mode_t mode = standing.earlier ? permissionsOf(*standing.earlier) : 0644;
    const int descriptor = createNewFile(folder, head, mode, newName);
    if (descriptor < 0) {
        standing.error = errno;
        return -1;
    }
    if (standing.earlier)
        takeOver(descriptor, *standing.earlier);
    return descriptor;
}

bool writeAll(int descriptor, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Whether what is written can still be read back from some folder: a file, or the folder
// holding it, may be removed while it is open, and writes then go on without error.
bool stillInAFolder(int descriptor)
{
    struct stat status {};
    return ::fstat(descriptor, &status) == 0 && status.st_nlink > 0;
}

// Whether the folder open at `folder` is still the one at `path`: it may have been moved
// away, taking the renamed file with it.
bool stillAtItsPath(int folder, const std::filesystem::path& path)
{
    struct stat atPath {};
    struct stat opened {};
    return ::stat(path.c_str(), &atPath) == 0 && ::fstat(folder, &opened) == 0 && sameFile(atPath, opened);
}

// Makes the rename last through a crash; some file systems have no folder to sync.
bool syncFolder(int folder)
{
    return ::fsync(folder) == 0 || errno == EINVAL || errno == ENOTSUP;
}

}  // namespace

OutputFiles::OutputFiles(DriveMap drives) : drives_(std::move(drives))
{
    liveOutputFiles().push_back(this);
}

OutputFiles::~OutputFiles()
{
    closeAll();
    std::vector<OutputFiles*>& live = liveOutputFiles();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

std::optional<OutputFiles::Number> OutputFiles::open(std::string_view fixedPath)
{
    const std::filesystem::path path = drives_.hostPath(fixedPath);
    // Never a folder relative to wherever the program was started.
    if (!path.is_absolute())
        return std::nullopt;
    makeFolders(path.parent_path());
    File file{-1,
              openSafeFolder(path.parent_path(), drives_.root()),
              path.parent_path(),
              {},
              path.filename().string(),
              false};
    if (file.folder >= 0) {
        Standing standing;
        file.descriptor = startReplacing(file.folder, file.fixedName, file.newName, standing);
    }
    if (file.descriptor < 0) {
        if (file.folder >= 0)
            ::close(file.folder);
        return std::nullopt;
    }
    const Number number = next_++;
    open_.emplace(number, std::move(file));
    return number;
}

bool OutputFiles::writeLine(Number number, std::string_view bytes)
{
    const auto found = open_.find(number);
    if (found == open_.end() || found->second.committed)
        return false;
    std::string line;
    line.reserve(bytes.size() + 2);
    line.append(bytes).append("\r\n");
    return writeAll(found->second.descriptor, line) && stillInAFolder(found->second.descriptor);
}

bool OutputFiles::commit(Number number)
{
    const auto found = open_.find(number);
    if (found == open_.end() || found->second.committed)
        return false;
    File& file = found->second;
    if (::fsync(file.descriptor) != 0 || !stillInAFolder(file.descriptor)
        || ::renameat(file.folder, file.newName.c_str(), file.folder, file.fixedName.c_str()) != 0)
        return false;
    file.committed = true;
    return syncFolder(file.folder) && stillAtItsPath(file.folder, file.folderPath);
}

WholeFileWrite writeWholeFile(const std::filesystem::path& path, std::string_view bytes,
                              const std::function<bool()>& stopRequested)
{
    std::error_code error;
    const std::filesystem::path whole = std::filesystem::absolute(path, error);
    if (error || !whole.has_filename())
        return {.error = error ? error.value() : EISDIR};
    const std::filesystem::path folderPath = whole.parent_path();
    const std::string name = whole.filename().string();
    const int folder = ::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return {.error = errno};
    WholeFileWrite outcome;
    std::string newName;
    Standing standing;
    const int descriptor = startReplacing(folder, name, newName, standing);
    if (descriptor < 0) {
        outcome.notAFile = standing.notAFile;
        outcome.error = standing.error;
    } else {
        errno = 0;
        const bool written =
            writeAll(descriptor, bytes) && ::fsync(descriptor) == 0 && stillInAFolder(descriptor);
        outcome.error = written ? 0 : errno != 0 ? errno : ENOENT;
        // The last moment the path still holds what it held.
        outcome.stopped = written && stopRequested && stopRequested();
        const bool renamed =
            written && !outcome.stopped && ::renameat(folder, newName.c_str(), folder, name.c_str()) == 0;
        if (written && !outcome.stopped && !renamed)
            outcome.error = errno;
        if (!renamed)
            ::unlinkat(folder, newName.c_str(), 0);
        ::close(descriptor);
        if (renamed && !syncFolder(folder))
            outcome.error = errno;
        else if (renamed && !stillAtItsPath(folder, folderPath))
            outcome.error = ENOENT;
        outcome.saved = renamed && outcome.error == 0;
    }
    ::close(folder);
    return outcome;
}

void OutputFiles::closeAll()
{
    for (auto& [number, file] : open_) {
        // Removed while still held, so that no other run meets it unlocked.
        if (!file.committed)
            ::unlinkat(file.folder, file.newName.c_str(), 0);
        ::close(file.descriptor);
        ::close(file.folder);
    }
    open_.clear();
}

}  // namespace tandrel
