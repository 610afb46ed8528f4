// SPDX-License-Identifier: MIT
// The manual pages against the programs: every option that a program's --help names has
// its item in the list of options of each of its pages, in English and in Spanish, so
// that no option is added to the program and left out of a page.
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <sstream>

#include "tests/programs/program_process.h"

namespace tandrel::testing {
namespace {

struct PageCase {
    const char* program;
    const char* language;
};

void PrintTo(const PageCase& c, std::ostream* out)
{
    *out << c.program << " " << c.language;
}

// The options of the usage's option lines ("  -h, --help      muestra..."): what stands
// before the column of explanations.
std::set<std::string> optionsOfTheHelp(const std::string& help)
{
    std::set<std::string> options;
    std::istringstream lines(help);
    const std::regex option("--?[a-z][a-z0-9-]*");
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("  -", 0) != 0)
            continue;
        const std::string names = line.substr(2, line.find("  ", 2) - 2);
        for (std::sregex_iterator it(names.begin(), names.end(), option), end; it != end; ++it)
            options.insert(it->str());
    }
    return options;
}

// The tags of the items in the page's list of options (the line after each ".TP"),
// with roff's minus signs as the dashes they print.
std::string optionTags(const std::string& path)
{
    std::ifstream page(path);
    std::string tags;
    bool inOptions = false;
    bool tagNext = false;
    for (std::string line; std::getline(page, line);) {
        if (line.rfind(".SH ", 0) == 0)
            inOptions = line == ".SH OPTIONS" || line == ".SH OPCIONES";
        else if (inOptions && tagNext)
            tags += std::regex_replace(line, std::regex(R"(\\-)"), "-") + "\n";
        tagNext = line == ".TP";
    }
    return tags;
}

class ManualPages : public ::testing::TestWithParam<PageCase> {};

TEST_P(ManualPages, NameEveryOptionTheHelpNames)
{
    const PageCase& c = GetParam();
    ProgramProcess program(c.program);
    ASSERT_TRUE(program.run({"--help"}));
    const std::set<std::string> options = optionsOfTheHelp(program.output());
    ASSERT_GE(options.size(), 4U) << "the usage's option lines were not found";
    const std::string path = std::string(TANDREL_MANUAL_DIR "/") + c.language + "/" + c.program + ".1";
    const std::string tags = optionTags(path);
    ASSERT_FALSE(tags.empty()) << path << " has no list of options";
    for (const std::string& option : options) {
        const std::regex named("(^|[^a-z0-9-])" + option + "($|[^a-z0-9-])");
        EXPECT_TRUE(std::regex_search(tags, named)) << path << " has no item for " << option;
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, ManualPages,
                         ::testing::Values(PageCase{"Tandrel", "en"}, PageCase{"Tandrel", "es"},
                                           PageCase{"Tandrel_01", "en"}, PageCase{"Tandrel_01", "es"}),
                         [](const auto& info) {
                             return std::string(info.param.program) + "_" + info.param.language;
                         });

}  // namespace
}  // namespace tandrel::testing
