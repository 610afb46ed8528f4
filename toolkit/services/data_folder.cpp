// SPDX-License-Identifier: MIT
#include "data_folder.h"

#include <QCoreApplication>
#include <system_error>

namespace tandrel {

// Goes by the executable's place: from /usr/bin it tries /usr/share/tandrel, and when that is no
// directory or cannot be examined, it returns /usr/bin.
std::filesystem::path programDataFolder()
{
    const std::filesystem::path executableFolder = QCoreApplication::applicationDirPath().toStdU16String();
    const std::filesystem::path installed = executableFolder.parent_path() / "share" / "tandrel";
    std::error_code ignored;
    return std::filesystem::is_directory(installed, ignored) ? installed : executableFolder;
}

}  // namespace tandrel
