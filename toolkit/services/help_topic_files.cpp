// SPDX-License-Identifier: MIT
#include "help_topic_files.h"

#include "toolkit/services/data_folder.h"

namespace tandrel {

// Looks through the current directory, given as the empty path, before the program's data folder.
SystemHelpTopicFiles::SystemHelpTopicFiles() : reader_({{}, programDataFolder()})
{
}

}  // namespace tandrel
