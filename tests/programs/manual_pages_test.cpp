// SPDX-License-Identifier: MIT
// The manual pages against the programs: every option that a program's --help names, in
// either language, has its item in the list of options of each of its pages, in English
// and in Spanish, so that no option is added to the program and left out of a page.
#include <cctype>
#include <fstream>
#include <gtest/gtest.h>
#include <set>

#include "tests/programs/help_options.h"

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

// Whether `option` stands in `text` as a word of its own, not as part of a longer option.
bool namesOption(const std::string& text, const std::string& option)
{
    const auto isNamePart = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-'; };
    for (std::size_t at = text.find(option); at != std::string::npos; at = text.find(option, at + 1)) {
        const std::size_t after = at + option.size();
        if ((at == 0 || !isNamePart(text[at - 1])) && (after == text.size() || !isNamePart(text[after])))
            return true;
    }
    return false;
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
        else if (inOptions && tagNext) {
            std::string tag = line;
            for (std::size_t dash = tag.find("\\-"); dash != std::string::npos; dash = tag.find("\\-", dash))
                tag.erase(dash, 1);
            tags += tag + "\n";
        }
        tagNext = line == ".TP";
    }
    return tags;
}

class ManualPages : public ::testing::TestWithParam<PageCase> {};

TEST_P(ManualPages, NameEveryOptionTheHelpNames)
{
    const PageCase& c = GetParam();
    const std::string path = std::string(TANDREL_MANUAL_DIR "/") + c.language + "/" + c.program + ".1";
    const std::string tags = optionTags(path);
    ASSERT_FALSE(tags.empty()) << path << " has no list of options";
    // The usage in either language.
    for (const char* locale : {"es_ES.UTF-8", "C.UTF-8"}) {
        SCOPED_TRACE(locale);
        const std::set<std::string> options = optionsOfTheHelpOf(c.program, locale);
        ASSERT_FALSE(options.empty());
        for (const std::string& option : options)
            EXPECT_TRUE(namesOption(tags, option)) << path << " has no item for " << option;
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
