// SPDX-License-Identifier: MIT
#include "help_topic_files.h"

#include "platform/toolkit/data_folder.h"

namespace tandrel {

SystemHelpTopicFiles::SystemHelpTopicFiles() : reader_({{}, programDataFolder()})
{
}

}  // namespace tandrel
