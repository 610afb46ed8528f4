// SPDX-License-Identifier: MIT
// Bash completion of the programs' command lines, as bash-completion runs it: the options
// are those --help names, a number is left to the user, and after --plot the folders and
// the pictures are offered.
#include <QProcess>
#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/programs/help_options.h"
#include "tests/support/temp_dir.h"

namespace tandrel::testing {
namespace {

// Completes the last of `words` (the command line as bash splits it, the word being
// completed last and empty after a space) in `folder`, by the function that the
// completion file registers for the command, with bash-completion loaded first.
std::vector<std::string> completions(const std::string& line, const std::vector<std::string>& words,
                                     const std::filesystem::path& folder)
{
    static const char* script = R"bash(
        source /usr/share/bash-completion/bash_completion || exit 3
        source "$1" || exit 3
        cd "$2" || exit 3
        COMP_LINE="$3"
        COMP_POINT=${#COMP_LINE}
        shift 3
        COMP_WORDS=("$@")
        COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
        registered="$(complete -p "${COMP_WORDS[0]}")" || exit 4
        function="$(sed -n 's/.* -F \([^ ]*\) .*/\1/p' <<<"$registered")"
        "$function" "${COMP_WORDS[0]}" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
        printf '%s\n' "${COMPREPLY[@]}"
    )bash";
    QStringList arguments{QStringLiteral("--norc"),
                          QStringLiteral("--noprofile"),
                          QStringLiteral("-c"),
                          QString::fromLatin1(script),
                          QStringLiteral("completion"),
                          QStringLiteral(TANDREL_COMPLETION_FILE),
                          QString::fromStdString(folder.string()),
                          QString::fromStdString(line)};
    for (const std::string& word : words)
        arguments << QString::fromStdString(word);
    QProcess bash;
    bash.start(QStringLiteral("bash"), arguments);
    if (!bash.waitForFinished(30000) || bash.exitCode() != 0) {
        ADD_FAILURE() << "bash could not complete \"" << line << "\" (status " << bash.exitCode()
                      << "): " << bash.readAllStandardError().toStdString();
        return {};
    }
    std::vector<std::string> offered;
    std::istringstream lines(bash.readAllStandardOutput().toStdString());
    for (std::string offer; std::getline(lines, offer);)
        if (!offer.empty())
            offered.push_back(offer);
    std::sort(offered.begin(), offered.end());
    return offered;
}

struct CommandCase {
    const char* program;  // the program whose --help is asked
    const char* command;  // the name it is typed by
};

void PrintTo(const CommandCase& c, std::ostream* out)
{
    *out << c.command;
}

class CompletedOptions : public ::testing::TestWithParam<CommandCase> {};

TEST_P(CompletedOptions, AreTheOptionsOfTheHelp)
{
    const CommandCase& c = GetParam();
    TempDir folder;
    const std::vector<std::string> first =
        completions(std::string(c.command) + " ", {c.command, ""}, folder.path());
    const std::vector<std::string> later =
        completions(std::string(c.command) + " --convergence 10 -", {c.command, "--convergence", "10", "-"},
                    folder.path());
    // The usage in either language.
    for (const char* locale : {"es_ES.UTF-8", "C.UTF-8"}) {
        SCOPED_TRACE(locale);
        const std::set<std::string> help = optionsOfTheHelpOf(c.program, locale);
        ASSERT_FALSE(help.empty());
        const std::vector<std::string> expected(help.begin(), help.end());
        EXPECT_EQ(first, expected);
        EXPECT_EQ(later, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, CompletedOptions,
                         ::testing::Values(CommandCase{"Tandrel", "Tandrel"},
                                           CommandCase{"Tandrel", "tandrel"},
                                           CommandCase{"Tandrel_01", "Tandrel_01"},
                                           CommandCase{"Tandrel_01", "tandrel_01"}),
                         [](const auto& info) { return std::string(info.param.command); });

struct LineCase {
    const char* line;
    std::vector<std::string> words;
    std::vector<std::string> offered;
};

void PrintTo(const LineCase& c, std::ostream* out)
{
    *out << '"' << c.line << '"';
}

class CompletedLine : public ::testing::TestWithParam<LineCase> {};

// A folder of pictures among other files: only the folders and the names that end in
// .png or .svg, in either case, are offered after --plot.
TEST_P(CompletedLine, OffersWhatMayComeThere)
{
    const LineCase& c = GetParam();
    TempDir folder;
    for (const char* name : {"a.png", "b.SVG", "my plot.svg", "table.csv", "notes"})
        std::ofstream(folder.path() / name) << "x";
    std::filesystem::create_directory(folder.path() / "pictures");
    EXPECT_EQ(completions(c.line, c.words, folder.path()), c.offered);
}

const std::vector<std::string> kPlotChoices = {"a.png", "b.SVG", "my plot.svg", "pictures"};

INSTANTIATE_TEST_SUITE_P(
    Lines, CompletedLine,
    ::testing::Values(LineCase{"Tandrel --c", {"Tandrel", "--c"}, {"--convergence", "--csv"}},
                      LineCase{"tandrel --convergence 1e6 --plot ",
                               {"tandrel", "--convergence", "1e6", "--plot", ""},
                               kPlotChoices},
                      LineCase{"Tandrel_01 --convergence 10 --plot=",
                               {"Tandrel_01", "--convergence", "10", "--plot", "=", ""},
                               kPlotChoices},
                      LineCase{"Tandrel -plot ", {"Tandrel", "-plot", ""}, kPlotChoices},
                      LineCase{"tandrel_01 --plot p", {"tandrel_01", "--plot", "p"}, {"pictures"}},
                      LineCase{"Tandrel --plot my", {"Tandrel", "--plot", "my"}, {"my plot.svg"}},
                      LineCase{"Tandrel --leibniz ", {"Tandrel", "--leibniz", ""}, {}},
                      LineCase{"Tandrel --convergence ", {"Tandrel", "--convergence", ""}, {}},
                      LineCase{"tandrel --threads ", {"tandrel", "--threads", ""}, {}},
                      LineCase{"Tandrel --threads=", {"Tandrel", "--threads", "=", ""}, {}},
                      LineCase{"Tandrel x", {"Tandrel", "x"}, {}}),
    [](const auto& info) { return "Line" + std::to_string(info.index); });

}  // namespace
}  // namespace tandrel::testing
