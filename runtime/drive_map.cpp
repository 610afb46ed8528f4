// SPDX-License-Identifier: MIT
#include "drive_map.h"

#include <cstdlib>
#include <optional>
#include <pwd.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace tandrel {
namespace {

// Splits a fixed path at its colon: what stands before it names a folder under the root, and what
// follows is appended there with its backslashes turned. The root is settled once, when the map is
// made, from the environment or the account's home. Mapping is text work alone, so neither folder
// nor file need exist.
std::optional<std::filesystem::path> absoluteFolder(const char* text)
{
    if (text == nullptr || *text == '\0')
        return std::nullopt;
    std::filesystem::path folder(text);
    if (!folder.is_absolute())
        return std::nullopt;
    return folder;
}

// The home folder of the user's account, for a program started without HOME.
std::optional<std::filesystem::path> accountHome()
{
    const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry is no error to getpwuid_r: it returns 0 and leaves `found` null.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr)
        return std::nullopt;
    // pw_dir points into `buffer`, so it is copied into a path before the buffer goes.
    return absoluteFolder(found->pw_dir);
}

// "C:\tandrel1.txt" -> drive "C", rest "tandrel1.txt".
std::string_view driveLetter(std::string_view fixedPath)
{
    return fixedPath.substr(0, fixedPath.find(':'));
}

std::string_view pathOnDrive(std::string_view fixedPath)
{
    const std::size_t colon = fixedPath.find(':');
    std::string_view rest = fixedPath.substr(colon == std::string_view::npos ? 0 : colon + 1);
    // A leading slash would make the rest absolute, and joining it with / would then drop the
    // drive folder.
    while (!rest.empty() && (rest.front() == '\\' || rest.front() == '/'))
        rest.remove_prefix(1);
    return rest;
}

}  // namespace

DriveMap DriveMap::fromEnvironment()
{
    if (const char* drives = std::getenv("TANDREL_DRIVES"); drives && *drives)
        return DriveMap(drives);
    std::optional<std::filesystem::path> home = absoluteFolder(std::getenv("HOME"));
    if (!home)
        home = accountHome();
    // Without any home the root names what is missing; being relative, it is never used.
    return DriveMap(home.value_or("~") / "Tandrel");
}

DriveMap::DriveMap(std::filesystem::path root) : root_(std::move(root))
{
}

std::filesystem::path DriveMap::driveFolder(std::string_view fixedPath) const
{
    return root_ / std::string(driveLetter(fixedPath));
}

std::filesystem::path DriveMap::hostPath(std::string_view fixedPath) const
{
    std::string rest(pathOnDrive(fixedPath));
    for (char& c : rest)
        if (c == '\\')
            c = '/';
    // With root /r, "E:\a\b.txt" gives /r/E/a/b.txt.
    return driveFolder(fixedPath) / rest;
}

}  // namespace tandrel
