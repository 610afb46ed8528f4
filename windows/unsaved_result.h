// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tandrel {

class DriveMap;
class MessageBoxes;

// Tells the user that a result could not be saved at its fixed path, and where that path
// lies on this system; `lines`, the file's content, are shown with it, so that a
// result the window does not show is not lost with the file.
void reportUnsavedResult(MessageBoxes& messages, const DriveMap& drives, std::string_view fixedPath,
                         const std::vector<std::string>& lines = {});

}  // namespace tandrel
