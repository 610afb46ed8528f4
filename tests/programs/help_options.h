// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>

#include "tests/programs/program_process.h"

namespace tandrel::testing {

// The options of the usage's option lines ("  -h, --help      muestra..."): the words
// with a leading dash before the column of explanations.
inline std::set<std::string> optionsOfTheHelp(const std::string& help)
{
    std::set<std::string> options;
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("  -", 0) != 0)
            continue;
        std::istringstream names(line.substr(2, line.find("  ", 2) - 2));
        for (std::string word; names >> word;) {
            if (word.back() == ',')
                word.pop_back();
            if (word.size() > 1 && word[0] == '-')
                options.insert(word);
        }
    }
    return options;
}

// The options that `program --help` names in the language of `locale`; none, and a
// failure, where it names fewer than four, so that a usage that has lost its option lines
// is not taken for a short one.
inline std::set<std::string> optionsOfTheHelpOf(const char* program, const char* locale)
{
    ProgramProcess process(program);
    process.set("LANG", locale);
    if (!process.run({"--help"})) {
        ADD_FAILURE() << program << " --help did not end";
        return {};
    }
    std::set<std::string> options = optionsOfTheHelp(process.output());
    if (options.size() < 4) {
        ADD_FAILURE() << "the option lines of " << program << " --help were not found";
        return {};
    }
    return options;
}

}  // namespace tandrel::testing
