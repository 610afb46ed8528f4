// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "runtime/single_byte_text.h"

namespace tandrel {

// Where the help window's topic files come from, by bare file name.
class HelpTopicFiles {
public:
    virtual ~HelpTopicFiles() = default;
    virtual TextRead read(std::string_view name) = 0;
    // The folders a name is looked for in, in order; an empty one stands for the
    // current directory.
    virtual std::vector<std::filesystem::path> folders() const = 0;
};

// The current directory first, then the folder of the files that ship with the program.
class SystemHelpTopicFiles final : public HelpTopicFiles {
public:
    SystemHelpTopicFiles();
    TextRead read(std::string_view name) override { return reader_.read(name); }
    std::vector<std::filesystem::path> folders() const override { return reader_.folders(); }

private:
    TextFileReader reader_;
};

}  // namespace tandrel
