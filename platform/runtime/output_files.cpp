// SPDX-License-Identifier: MIT
#include "output_files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tandrel {
namespace {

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

// Opens the folder the files are made in, unless others could tamper with them there.
int openSafeFolder(const std::filesystem::path& folder)
{
    struct stat entry {};
    if (::lstat(folder.c_str(), &entry) != 0)
        return -1;
    const bool link = S_ISLNK(entry.st_mode);
    // Someone else's link would send the results wherever they chose.
    if (link && entry.st_uid != ::geteuid() && entry.st_uid != 0)
        return -1;
    const int descriptor =
        ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | (link ? 0 : O_NOFOLLOW));
    if (descriptor < 0)
        return -1;
    // Where anyone may write and rename others' files, anyone could swap the new file.
    struct stat opened {};
    if (::fstat(descriptor, &opened) != 0 || ((opened.st_mode & S_IWOTH) && !(opened.st_mode & S_ISVTX))) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

// Whether what stands at the fixed path may be replaced: nothing, a link, or a file the
// user could have written over. A folder cannot be, and a read-only file keeps.
bool mayReplace(int folder, const std::string& name)
{
    struct stat entry {};
    if (::fstatat(folder, name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT;
    if (S_ISDIR(entry.st_mode))
        return false;
    if (!S_ISREG(entry.st_mode))
        return true;
    const int probe = ::openat(folder, name.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (probe < 0)
        return false;
    ::close(probe);
    return true;
}

// ".tandrel1.txt.<16 random hex digits>.tmp": hidden, and new every time, so that a file
// an interrupted run left behind is never reused nor taken for a result.
int createNewFile(int folder, const std::string& fixedName, std::string& newName)
{
    std::random_device random;
    for (int attempt = 0; attempt < 8; ++attempt) {
        char suffix[17];
        std::snprintf(suffix, sizeof suffix, "%08x%08x", random(), random());
        newName = "." + fixedName + "." + suffix + ".tmp";
        const int descriptor =
            ::openat(folder, newName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (descriptor >= 0 || errno != EEXIST)
            return descriptor;
    }
    return -1;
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

// Makes the rename last through a crash; some file systems have no folder to sync.
bool syncFolder(int folder)
{
    return ::fsync(folder) == 0 || errno == EINVAL || errno == ENOTSUP;
}

}  // namespace

OutputFiles::OutputFiles(DriveMap drives) : drives_(std::move(drives))
{
}

OutputFiles::~OutputFiles()
{
    closeAll();
}

std::optional<OutputFiles::Number> OutputFiles::open(std::string_view fixedPath)
{
    const std::filesystem::path path = drives_.hostPath(fixedPath);
    // Never a folder relative to wherever the program was started.
    if (!path.is_absolute())
        return std::nullopt;
    makeFolders(path.parent_path());
    File file{-1, openSafeFolder(path.parent_path()), {}, path.filename().string(), false};
    if (file.folder >= 0 && mayReplace(file.folder, file.fixedName))
        file.descriptor = createNewFile(file.folder, file.fixedName, file.newName);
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
    return syncFolder(file.folder);
}

void OutputFiles::closeAll()
{
    for (auto& [number, file] : open_) {
        ::close(file.descriptor);
        if (!file.committed)
            ::unlinkat(file.folder, file.newName.c_str(), 0);
        ::close(file.folder);
    }
    open_.clear();
}

}  // namespace tandrel
