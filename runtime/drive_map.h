// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string_view>

namespace tandrel {

// Where the fixed paths "C:\..." and "E:\..." of the result files live: drive X is the
// folder <root>/X.
class DriveMap {
public:
    // The root from TANDREL_DRIVES, else <home>/Tandrel, where the home is $HOME when it
    // is an absolute path and else the one of the user's account. A root that is not an
    // absolute path is kept as it is, so that messages can name it, and nothing is ever
    // written under it: see OutputFiles::open.
    static DriveMap fromEnvironment();
    explicit DriveMap(std::filesystem::path root);

    std::filesystem::path hostPath(std::string_view fixedPath) const;
    // The folder that stands for the drive of `fixedPath`.
    std::filesystem::path driveFolder(std::string_view fixedPath) const;
    // The folder that holds the drive folders.
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
};

}  // namespace tandrel
