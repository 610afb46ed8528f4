// SPDX-License-Identifier: MIT
// The command line of both programs, as a shell or a script uses it: no display, the
// exit statuses, and the results printed exactly as the files hold them.
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/programs/program_process.h"
#include "tests/support/started_program.h"

namespace tandrel::testing {
namespace {

// As the file holds them, but for the line ends: LF on a shell, CR LF in the file.
const std::string kLeibniz1000 = "Final del calculo. Resultado final: 0,785148163459949\n"
                                 "Pi =  3,14059265383979 \n";

const std::string kEarlierResult = "el resultado anterior\r\n";
const std::string kMostSteps = "el número de términos ha de ser un entero de 1 a 2305843009213693952";
const std::string kWithConvergence = "--csv y --plot van con --convergence";

// The file contents as a shell prints them: each CR LF a LF.
std::string asPrinted(std::string bytes)
{
    for (std::size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", at))
        bytes.erase(at, 1);
    return bytes;
}

struct AnswerCase {
    // Becomes part of the GoogleTest test name, so it has to be unique in the table and made of
    // letters, digits and underscores.
    const char* name;
    const char* program;
    QStringList arguments;
    // 0 for a request that was answered, 2 for a mistake in the command line. With 2 the test also
    // checks that no file was touched.
    int status;
    // Found at the start of standard output; empty: nothing there.
    std::string output;
    // Status 2: the mistake, which standard error holds alone on one line with the way
    // to the usage. Otherwise found in standard error; empty: nothing there.
    std::string errors;
    // Set for the program besides its drives.
    std::vector<std::pair<const char*, std::string>> environment = {};
};

// GoogleTest finds this overload by the type's namespace and uses it in its reports; without it a
// failing case would be shown as the raw bytes of the struct.
void PrintTo(const AnswerCase& c, std::ostream* out)
{
    *out << c.name;
}

class CommandLineAnswers : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(CommandLineAnswers, ComeWithoutADisplayAndTheirExitStatus)
{
    const AnswerCase& c = GetParam();
    ProgramProcess program(c.program);
    for (const auto& [variable, value] : c.environment)
        program.set(variable, value);
    std::filesystem::create_directories(program.drives.path() / "C");
    writeFile(program.onDrive("C", "tandrel1.txt"), kEarlierResult);
    ASSERT_TRUE(program.run(c.arguments));
    EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.process().exitCode(), c.status);
    const std::string output = program.output();
    const std::string errors = program.errors();
    if (c.output.empty())
        EXPECT_EQ(output, "");
    else
        EXPECT_EQ(output.substr(0, c.output.size()), c.output);
    if (c.status == 2)
        EXPECT_EQ(errors,
                  std::string(c.program) + ": " + c.errors + ". Pruebe «" + c.program + " --help».\n");
    else if (c.errors.empty())
        EXPECT_EQ(errors, "");
    else
        EXPECT_NE(errors.find(c.errors), std::string::npos) << errors;
    if (c.status == 2) {
        EXPECT_EQ(fileBytes(program.onDrive("C", "tandrel1.txt")), kEarlierResult) << "nothing is calculated";
        EXPECT_EQ(namesIn(program.drives.path() / "C"), std::vector<std::string>{"tandrel1.txt"});
        EXPECT_FALSE(std::filesystem::exists(program.drives.path() / "E"));
    }
}

// Where a run's files went, by their paths on this system.
const std::string kLeibnizSaved = "Tandrel: C:\\tandrel1.txt guardado en ";

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineAnswers,
    ::testing::Values(
        AnswerCase{"help", "Tandrel", {"--help"}, 0, "Uso: Tandrel [opción]\n", ""},
        AnswerCase{"help_short", "Tandrel_01", {"-h"}, 0, "Uso: Tandrel_01 [opción]\n", ""},
        AnswerCase{"version", "Tandrel", {"--version"}, 0, "Tandrel 1.0.0.1\n", ""},
        AnswerCase{"version_short", "Tandrel_01", {"-v"}, 0, "Tandrel_01 1.0.0.0\n", ""},
        AnswerCase{"unknown_option", "Tandrel", {"--bogus"}, 2, "", "opción desconocida «--bogus»"},
        AnswerCase{
            "unknown_option_with_a_value", "Tandrel", {"--bogus=3"}, 2, "", "opción desconocida «--bogus»"},
        AnswerCase{"no_count", "Tandrel", {"--leibniz"}, 2, "", "falta el número de términos tras --leibniz"},
        AnswerCase{"a_value_too_many",
                   "Tandrel",
                   {"--archimedes=5"},
                   2,
                   "",
                   "la opción --archimedes no lleva valor («--archimedes=5»)"},
        AnswerCase{"an_argument_too_many",
                   "Tandrel_01",
                   {"--leibniz", "10", "20"},
                   2,
                   "",
                   "argumento inesperado «20»"},
        AnswerCase{"two_calculations",
                   "Tandrel",
                   {"--leibniz", "10", "--archimedes"},
                   2,
                   "",
                   "--leibniz y --archimedes no se combinan: elija una"},
        AnswerCase{"help_with_a_calculation",
                   "Tandrel",
                   {"--help", "--leibniz", "1000"},
                   2,
                   "",
                   "--help y --leibniz no se combinan: elija una"},
        AnswerCase{"count_no_number",
                   "Tandrel",
                   {"--leibniz", "abc"},
                   2,
                   "",
                   "el número de términos no es válido («abc»)"},
        AnswerCase{"count_no_number_in_the_earlier_edition",
                   "Tandrel_01",
                   {"--leibniz", "6x"},
                   2,
                   "",
                   "el número de términos no es válido («6x»)"},
        AnswerCase{"leibniz", "Tandrel", {"--leibniz", "1000"}, 0, kLeibniz1000, kLeibnizSaved},
        AnswerCase{"leibniz_as_the_window_counts",
                   "Tandrel",
                   {"--leibniz", " 1.000 "},
                   0,
                   kLeibniz1000,
                   kLeibnizSaved},
        AnswerCase{"repeated_option",
                   "Tandrel",
                   {"--leibniz", "abc", "--leibniz", "5"},
                   2,
                   "",
                   "la opción --leibniz se ha dado más de una vez"},
        AnswerCase{"repeated_under_its_two_names",
                   "Tandrel_01",
                   {"-h", "--help"},
                   2,
                   "",
                   "la opción --help se ha dado más de una vez"},
        AnswerCase{"controls_in_a_count_shown_escaped",
                   "Tandrel",
                   {"--leibniz", QString::fromUtf8("\x1b[2J\u202e5\r")},
                   2,
                   "",
                   "el número de términos no es válido («\\x1b[2J\\u202e5\\x0d»)"},
        AnswerCase{"controls_in_an_option_shown_escaped",
                   "Tandrel",
                   {QString::fromUtf8("--\x1b]0;title\x07")},
                   2,
                   "",
                   "opción desconocida «--\\x1b]0;title\\x07»"},
        AnswerCase{"count_of_no_step", "Tandrel", {"--leibniz", "0"}, 2, "", kMostSteps + " («0»)"},
        AnswerCase{"count_negative", "Tandrel", {"--leibniz", "-5"}, 2, "", kMostSteps + " («-5»)"},
        AnswerCase{
            "count_no_step_equals", "Tandrel", {"--leibniz", "2500,5"}, 2, "", kMostSteps + " («2500,5»)"},
        AnswerCase{"count_below_the_smallest_double",
                   "Tandrel_01",
                   {"--leibniz", "1e-400"},
                   2,
                   "",
                   kMostSteps + " («1e-400»)"},
        AnswerCase{"count_beyond_the_last_step",
                   "Tandrel",
                   {"--leibniz", "1E300"},
                   2,
                   "",
                   kMostSteps + " («1E300»)"},
        AnswerCase{"threads_zero",
                   "Tandrel",
                   {"--threads", "0", "--leibniz", "1000"},
                   2,
                   "",
                   "el número de hilos no es válido («0»): ha de ser un entero de 1 a 1024"},
        AnswerCase{"threads_one",
                   "Tandrel",
                   {"--threads", "1", "--leibniz", "1000"},
                   0,
                   kLeibniz1000,
                   kLeibnizSaved},
        AnswerCase{"threads_the_most",
                   "Tandrel",
                   {"--threads", "1024", "--leibniz", "1000"},
                   0,
                   kLeibniz1000,
                   kLeibnizSaved},
        AnswerCase{"threads_too_many",
                   "Tandrel",
                   {"--threads=1025", "--version"},
                   2,
                   "",
                   "el número de hilos no es válido («1025»): ha de ser un entero de 1 a 1024"},
        AnswerCase{"threads_no_number",
                   "Tandrel_01",
                   {"--threads", "4x"},
                   2,
                   "",
                   "el número de hilos no es válido («4x»): ha de ser un entero de 1 a 1024"},
        AnswerCase{"threads_without_their_number",
                   "Tandrel",
                   {"--leibniz", "1000", "--threads"},
                   2,
                   "",
                   "falta el número de hilos tras --threads"},
        AnswerCase{
            "threads_from_the_environment_no_number",
            "Tandrel",
            {"--leibniz", "1000"},
            2,
            "",
            "TANDREL_THREADS no es un número de hilos válido («tres»): ha de ser un entero de 1 a 1024",
            {{"TANDREL_THREADS", "tres"}}},
        // The usage and the version need no threads.
        AnswerCase{"help_whatever_the_threads_setting",
                   "Tandrel",
                   {"--help"},
                   0,
                   "Uso: Tandrel [opción]\n",
                   "",
                   {{"TANDREL_THREADS", "abc"}}},
        AnswerCase{"version_whatever_the_threads_setting",
                   "Tandrel_01",
                   {"-v"},
                   0,
                   "Tandrel_01 1.0.0.0\n",
                   "",
                   {{"TANDREL_THREADS", "0"}}},
        AnswerCase{"threads_with_a_run",
                   "Tandrel",
                   {"--threads", "2", "--leibniz", "1000"},
                   0,
                   kLeibniz1000,
                   kLeibnizSaved},
        AnswerCase{"toolkit_options_left_to_the_toolkit",
                   "Tandrel",
                   {"-platform", "offscreen", "-style", "fusion", "-reverse", "-qwindowgeometry", "300x200",
                    "-display", ":5", "--leibniz", "1000"},
                   0,
                   kLeibniz1000,
                   kLeibnizSaved},
        AnswerCase{
            "toolkit_option_without_its_value", "Tandrel", {"-style"}, 2, "", "falta el valor tras «-style»"},
        AnswerCase{"one_dash_word", "Tandrel", {"-version"}, 0, "Tandrel 1.0.0.1\n", ""},
        AnswerCase{"one_dash_word_unknown", "Tandrel", {"-bogus"}, 2, "", "opción desconocida «-bogus»"},
        AnswerCase{"archimedes",
                   "Tandrel",
                   {"--archimedes"},
                   0,
                   "6,2837022132796780684104627766599597585513",
                   "Tandrel: E:\\tandrel_num_b.txt guardado en "},
        AnswerCase{"convergence",
                   "Tandrel_01",
                   {"--convergence", "1.000"},
                   0,
                   "Serie de Leibniz, por potencias de diez hasta 1000 términos.\n",
                   ""},
        AnswerCase{"convergence_csv",
                   "Tandrel",
                   {"--csv", "--convergence", "10"},
                   0,
                   "metodo,terminos,aproximacion,error,decimales_correctos\n"
                   "leibniz,10,3.0418396189294032,-0.099753034660389997,0\n22/7,",
                   ""},
        AnswerCase{
            "convergence_no_number", "Tandrel", {"--convergence", "abc"}, 2, "", kMostSteps + " («abc»)"},
        AnswerCase{"convergence_of_no_term", "Tandrel", {"--convergence", "0"}, 2, "", kMostSteps + " («0»)"},
        AnswerCase{
            "convergence_fraction", "Tandrel", {"--convergence", "2,5"}, 2, "", kMostSteps + " («2,5»)"},
        AnswerCase{"convergence_past_the_largest",
                   "Tandrel",
                   {"--convergence", "2305843009213694464"},
                   2,
                   "",
                   kMostSteps + " («2305843009213694464»)"},
        AnswerCase{"convergence_without_its_count",
                   "Tandrel",
                   {"--convergence"},
                   2,
                   "",
                   "falta el número de términos tras --convergence"},
        AnswerCase{"convergence_with_a_run",
                   "Tandrel",
                   {"--convergence", "10", "--leibniz", "10"},
                   2,
                   "",
                   "--leibniz y --convergence no se combinan: elija una"},
        AnswerCase{"csv_alone", "Tandrel", {"--csv"}, 2, "", kWithConvergence},
        AnswerCase{
            "plot_with_a_run", "Tandrel", {"--leibniz", "10", "--plot", "x.png"}, 2, "", kWithConvergence},
        AnswerCase{"plot_without_its_file",
                   "Tandrel",
                   {"--convergence", "10", "--plot"},
                   2,
                   "",
                   "falta el archivo de la imagen tras --plot"},
        AnswerCase{"plot_of_another_kind",
                   "Tandrel",
                   {"--convergence", "10", "--plot", "x.jpg"},
                   2,
                   "",
                   "la imagen ha de ser un archivo .png o .svg («x.jpg»)"},
        // The toolkit's options with a picture are taken and do nothing: the window system
        // they name is never started.
        AnswerCase{"plot_with_a_window_system_that_is_not_there",
                   "Tandrel",
                   {"--convergence", "10", "--plot", "x.svg", "-platform", "xcb", "-display", ":99"},
                   0,
                   "Serie de Leibniz",
                   "Tandrel: imagen guardada en "},
        AnswerCase{"plot_after_a_count_that_is_an_option",
                   "Tandrel",
                   {"--convergence", "-platform", "--plot", "x.png"},
                   2,
                   "",
                   kMostSteps + " («-platform»)"},
        AnswerCase{"plot_repeated",
                   "Tandrel",
                   {"--convergence", "10", "--plot", "a.png", "--plot", "b.png"},
                   2,
                   "",
                   "la opción --plot se ha dado más de una vez"}),
    [](const auto& info) { return std::string(info.param.name); });

// The language of the usage, the messages and the progress is the locale's, as the manual
// pages are chosen: LC_ALL, else LC_MESSAGES, else LANG; Spanish for a Spanish locale,
// English for any other. The results and the files keep their Spanish.
struct LanguageCase {
    const char* name;
    // The locale's settings; a null value: not set.
    std::vector<std::pair<const char*, const char*>> locale;
    QStringList arguments;
    int status;
    std::string output;
    std::string errors;
};

void PrintTo(const LanguageCase& c, std::ostream* out)
{
    *out << c.name;
}

class LocaleLanguages : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(LocaleLanguages, ChooseTheLanguageOfWhatTheProgramSays)
{
    const LanguageCase& c = GetParam();
    ProgramProcess program("Tandrel");
    for (const auto& [variable, value] : c.locale) {
        if (value)
            program.set(variable, value);
        else
            program.unset(variable);
    }
    ASSERT_TRUE(program.run(c.arguments));
    EXPECT_EQ(program.process().exitCode(), c.status);
    const std::string output = program.output();
    const std::string errors = program.errors();
    EXPECT_EQ(output.substr(0, c.output.size()), c.output) << output;
    EXPECT_EQ(errors.substr(0, c.errors.size()), c.errors) << errors;
}

const char* const kUnset = nullptr;

INSTANTIATE_TEST_SUITE_P(
    Cases, LocaleLanguages,
    ::testing::Values(
        LanguageCase{
            "english_usage", {{"LANG", "en_US.UTF-8"}}, {"--help"}, 0, "Usage: Tandrel [option]\n", ""},
        LanguageCase{"no_locale_at_all",
                     {{"LANG", kUnset}},
                     {"--bogus"},
                     2,
                     "",
                     "Tandrel: unknown option '--bogus'. Try 'Tandrel --help'.\n"},
        LanguageCase{"lc_all_first",
                     {{"LANG", "es_ES.UTF-8"}, {"LC_ALL", "C"}},
                     {"--leibniz", "abc"},
                     2,
                     "",
                     "Tandrel: the number of terms is not valid ('abc'). Try 'Tandrel --help'.\n"},
        LanguageCase{"lc_messages_before_lang",
                     {{"LANG", "en_GB.UTF-8"}, {"LC_MESSAGES", "es_MX.UTF-8"}},
                     {"-h"},
                     0,
                     "Uso: Tandrel [opción]\n",
                     ""},
        LanguageCase{
            "an_empty_setting_is_none",
            {{"LC_ALL", ""}, {"LANG", "es"}},
            {"--threads", "0"},
            2,
            "",
            "Tandrel: el número de hilos no es válido («0»): ha de ser un entero de 1 a 1024. Pruebe "
            "«Tandrel --help».\n"},
        LanguageCase{"english_messages_of_a_run_spanish_results",
                     {{"LANG", "C.UTF-8"}},
                     {"--leibniz", "1000"},
                     0,
                     kLeibniz1000,
                     "Tandrel: C:\\tandrel1.txt saved as "},
        LanguageCase{"english_messages_of_a_picture_spanish_table",
                     {{"LANG", "C.UTF-8"}},
                     {"--convergence", "10", "--plot", "x.svg"},
                     0,
                     "Serie de Leibniz, por potencias de diez hasta 10 términos.\n",
                     "Tandrel: picture saved as "},
        LanguageCase{"english_without_a_display",
                     {{"LANG", "en_US.UTF-8"}},
                     {},
                     1,
                     "",
                     "Tandrel: cannot open the window: there is no display to connect to (DISPLAY or "
                     "WAYLAND_DISPLAY)\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLine, PrintsTheLeibnizResultAsItsFileHoldsIt)
{
    for (const char* name : {"Tandrel", "Tandrel_01"}) {
        SCOPED_TRACE(name);
        ProgramProcess program(name);
        // The earlier edition sums its own count, as its window does.
        ASSERT_TRUE(program.run({"--leibniz", "1000"}));
        EXPECT_EQ(program.process().exitCode(), 0);
        const std::string file = fileBytes(program.onDrive("C", "tandrel1.txt"));
        EXPECT_NE(file.find("\r\n"), std::string::npos) << "the file keeps its CR LF";
        EXPECT_EQ(program.output(), asPrinted(file));
        EXPECT_EQ(asPrinted(file).rfind(std::string(name) == "Tandrel"
                                            ? kLeibniz1000
                                            : "Final del calculo. Resultado final: 0,785398160",
                                        0),
                  0u);
    }
}

TEST(CommandLine, PrintsTheArchimedesSumAsItsFileHoldsIt)
{
    ProgramProcess program("Tandrel");
    ASSERT_TRUE(program.run({"--archimedes"}));
    EXPECT_EQ(program.process().exitCode(), 0);
    EXPECT_EQ(program.output(), asPrinted(fileBytes(program.onDrive("E", "zz_sumadepi.txt"))));
    EXPECT_EQ(fileBytes(program.onDrive("E", "tandrel_num_b.txt")).size(), 10012u);
}

TEST(CommandLine, AResultThatCannotBeSavedIsPrintedNamedAndEndsWithStatusOne)
{
    ProgramProcess program("Tandrel");
    // A plain file takes the name of the folder the result belongs in, so nothing can be created
    // below it. Unlike missing permissions, this also stops a run as root.
    writeFile(program.drives.path() / "C", "no es una carpeta");
    ASSERT_TRUE(program.run({"--leibniz", "1000"}));
    // Status 1 and not 2: the command line was right and the calculation was done, but its result
    // could not be stored.
    EXPECT_EQ(program.process().exitCode(), 1);
    EXPECT_EQ(program.output(), kLeibniz1000) << "the result is not lost with its file";
    EXPECT_NE(program.errors().find("no se ha podido guardar el resultado en C:\\tandrel1.txt"),
              std::string::npos);
}

// Either of the two Archimedes files alone is enough for status 1; the other is saved.
TEST(CommandLine, EachArchimedesFileThatCannotBeSavedIsNamedAlone)
{
    const std::pair<const char*, const char*> files[] = {
        {"tandrel_num_b.txt", "zz_sumadepi.txt"},
        {"zz_sumadepi.txt", "tandrel_num_b.txt"},
    };
    for (const auto& [unsaved, saved] : files) {
        SCOPED_TRACE(unsaved);
        ProgramProcess program("Tandrel");
        // A folder where the file should go: nothing may replace it.
        std::filesystem::create_directories(program.onDrive("E", unsaved));
        ASSERT_TRUE(program.run({"--archimedes"}));
        EXPECT_EQ(program.process().exitCode(), 1);
        EXPECT_EQ(program.output().substr(0, 10), "6,28370221");
        const std::string errors = program.errors();
        EXPECT_NE(errors.find(std::string("no se ha podido guardar el resultado en E:\\") + unsaved),
                  std::string::npos)
            << errors;
        EXPECT_NE(errors.find(std::string("Tandrel: E:\\") + saved + " guardado en "), std::string::npos)
            << errors;
        EXPECT_TRUE(std::filesystem::is_regular_file(program.onDrive("E", saved)));
    }
}

// Room on disk for part of the Archimedes files only, as a file size limit gives it: a
// file written in part never takes the earlier one's place, and each such file is named.
// The digit file holds 10012 bytes, the sum file 10005.
struct FileSizeLimitCase {
    const char* name;
    rlim_t bytes;
    bool digitsSaved;
    bool sumSaved;
};

void PrintTo(const FileSizeLimitCase& c, std::ostream* out)
{
    *out << c.name;
}

class ArchimedesFileSizeLimits : public ::testing::TestWithParam<FileSizeLimitCase> {};

TEST_P(ArchimedesFileSizeLimits, LeaveNoFileWrittenInPartAndNameEachUnsavedOne)
{
    const FileSizeLimitCase& c = GetParam();
    ProgramProcess program("Tandrel");
    const std::pair<const char*, std::size_t> files[] = {{"tandrel_num_b.txt", 10012},
                                                         {"zz_sumadepi.txt", 10005}};
    std::filesystem::create_directories(program.drives.path() / "E");
    for (const auto& [name, size] : files)
        writeFile(program.onDrive("E", name), kEarlierResult);
    const rlim_t bytes = c.bytes;
    program.process().setChildProcessModifier([bytes] {
        const rlimit limit{bytes, bytes};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    ASSERT_TRUE(program.run({"--archimedes"}));
    EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.process().exitCode(), c.digitsSaved && c.sumSaved ? 0 : 1);
    EXPECT_EQ(program.output().substr(0, 10), "6,28370221") << "the sum is printed all the same";
    const std::string errors = program.errors();
    for (const auto& [name, size] : files) {
        SCOPED_TRACE(name);
        const bool saved = std::string(name) == "zz_sumadepi.txt" ? c.sumSaved : c.digitsSaved;
        EXPECT_EQ(errors.find(std::string("no se ha podido guardar el resultado en E:\\") + name)
                      != std::string::npos,
                  !saved)
            << errors;
        const std::string bytesThere = fileBytes(program.onDrive("E", name));
        if (saved)
            EXPECT_EQ(bytesThere.size(), size);
        else
            EXPECT_EQ(bytesThere, kEarlierResult);
    }
    EXPECT_EQ(namesIn(program.drives.path() / "E"),
              (std::vector<std::string>{"tandrel_num_b.txt", "zz_sumadepi.txt"}))
        << "no hidden file is left";
}

INSTANTIATE_TEST_SUITE_P(Limits, ArchimedesFileSizeLimits,
                         ::testing::Values(FileSizeLimitCase{"one_block", 1024, false, false},
                                           FileSizeLimitCase{"the_digits_but_their_last_byte", 10011, false,
                                                             true},
                                           FileSizeLimitCase{"the_whole_digit_file", 10012, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A result that cannot be made durable is not put in place: what the disk may lose on a
// crash must not replace what it holds.
TEST(CommandLine, AResultThatCannotBeSyncedKeepsTheEarlierOne)
{
    ProgramProcess program("Tandrel");
    program.preload(TANDREL_FAILING_FSYNC);
    std::filesystem::create_directories(program.drives.path() / "C");
    writeFile(program.onDrive("C", "tandrel1.txt"), "el resultado anterior\r\n");
    ASSERT_TRUE(program.run({"--leibniz", "1000"}));
    EXPECT_EQ(program.process().exitCode(), 1);
    EXPECT_NE(program.errors().find("no se ha podido guardar el resultado en C:\\tandrel1.txt"),
              std::string::npos);
    EXPECT_EQ(fileBytes(program.onDrive("C", "tandrel1.txt")), "el resultado anterior\r\n");
    EXPECT_EQ(namesIn(program.drives.path() / "C"), std::vector<std::string>{"tandrel1.txt"});
}

// What stands at a result file's path: a file replaced keeps its mode, and under the
// superuser its owner; a named pipe is no file to replace, and is left as it is.
struct ResultPathCase {
    const char* name;
    QStringList arguments;
    const char* drive;
    const char* file;
    bool pipe;
};

void PrintTo(const ResultPathCase& c, std::ostream* out)
{
    *out << c.name;
}

class ResultPaths : public ::testing::TestWithParam<ResultPathCase> {};

TEST_P(ResultPaths, KeepTheModeAndOwnerOfWhatTheyReplaceAndRefuseAPipe)
{
    const ResultPathCase& c = GetParam();
    ProgramProcess program("Tandrel");
    const std::filesystem::path folder = program.drives.path() / c.drive;
    const std::filesystem::path path = folder / c.file;
    std::filesystem::create_directories(folder);
    const bool superuser = ::geteuid() == 0;
    if (c.pipe) {
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    } else {
        writeFile(path, kEarlierResult);
        std::filesystem::permissions(path, std::filesystem::perms(0600));
        if (superuser) {
            ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
        }
    }
    ASSERT_TRUE(program.run(c.arguments));
    EXPECT_EQ(program.process().exitCode(), c.pipe ? 1 : 0) << program.errors();
    struct stat status {};
    ASSERT_EQ(::lstat(path.c_str(), &status), 0);
    if (c.pipe) {
        EXPECT_TRUE(S_ISFIFO(status.st_mode)) << "left as it was";
        EXPECT_NE(program.errors().find("no se ha podido guardar el resultado en"), std::string::npos);
    } else {
        EXPECT_TRUE(S_ISREG(status.st_mode));
        EXPECT_NE(fileBytes(path), kEarlierResult);
        EXPECT_EQ(status.st_mode & 07777, 0600u);
        if (superuser) {
            EXPECT_EQ(std::make_pair(status.st_uid, status.st_gid), std::make_pair(65534u, 65534u));
        }
    }
    for (const std::string& name : namesIn(folder))
        EXPECT_NE(name[0], '.') << "hidden file left: " << name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ResultPaths,
    ::testing::Values(
        ResultPathCase{"leibniz_over_a_private_file", {"--leibniz", "1000"}, "C", "tandrel1.txt", false},
        ResultPathCase{"archimedes_over_a_private_file", {"--archimedes"}, "E", "zz_sumadepi.txt", false},
        ResultPathCase{"leibniz_at_a_pipe", {"--leibniz", "1000"}, "C", "tandrel1.txt", true}),
    [](const auto& info) { return std::string(info.param.name); });

// A file call of a program under test (held_file_call.cpp) that waits for a signal.
class HeldCall {
public:
    HeldCall(ProgramProcess& program, const char* call) : program_(program)
    {
        program.preload(TANDREL_HELD_FILE_CALL);
        program.set("TANDREL_HELD_CALL", call);
        program.set("TANDREL_HELD_MARK", mark_.string());
    }
    // Later runs of the program are not held.
    ~HeldCall() { program_.unset("TANDREL_HELD_CALL"); }
    HeldCall(const HeldCall&) = delete;
    HeldCall& operator=(const HeldCall&) = delete;
    // Waits until the program is at the call; false if it ended first.
    bool reached() const
    {
        return program_.waitWhileItRuns([this] { return std::filesystem::exists(mark_); });
    }

private:
    ProgramProcess& program_;
    const TempDir marks_;
    const std::filesystem::path mark_ = marks_.path() / "held";
};

// A run asked to end by a signal, at a point of the run that a held file call (LD_PRELOAD)
// makes sure of: status 1, and the result files are the earlier ones, or, for the two
// Archimedes files once the first was being put in place, both this run's: never a mix.
struct EndSignalCase {
    const char* name;
    QStringList arguments;
    // The file call the run waits at for the signal ("write 1").
    const char* heldCall;
    int signal;
    bool earlierFilesKept;
};

void PrintTo(const EndSignalCase& c, std::ostream* out)
{
    *out << c.name;
}

class EndSignals : public ::testing::TestWithParam<EndSignalCase> {};

TEST_P(EndSignals, EndTheRunWithStatusOneAndKeepTheFilesWhole)
{
    const EndSignalCase& c = GetParam();
    ProgramProcess program("Tandrel");
    const std::pair<const char*, const char*> files[] = {
        {"C", "tandrel1.txt"}, {"E", "tandrel_num_b.txt"}, {"E", "zz_sumadepi.txt"}};
    for (const auto& [drive, name] : files) {
        std::filesystem::create_directories(program.drives.path() / drive);
        writeFile(program.onDrive(drive, name), kEarlierResult);
    }
    const HeldCall held(program, c.heldCall);
    program.start(c.arguments);
    ASSERT_TRUE(program.waitUntilItCatches(c.signal)) << "the program never came up";
    ASSERT_TRUE(held.reached()) << "ended before the held call";
    ASSERT_TRUE(program.endBy(c.signal, std::chrono::milliseconds(10000))) << "the run stops at once";
    EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.process().exitCode(), 1);
    EXPECT_NE(program.errors().find("interrumpido"), std::string::npos);
    const bool archimedes = c.arguments.contains("--archimedes");
    for (const auto& [drive, name] : files) {
        SCOPED_TRACE(name);
        const bool ofThisRun = (std::string(drive) == "E") == archimedes;
        const std::string bytes = fileBytes(program.onDrive(drive, name));
        if (c.earlierFilesKept || !ofThisRun)
            EXPECT_EQ(bytes, kEarlierResult);
        else
            EXPECT_EQ(bytes.size(), std::string(name) == "zz_sumadepi.txt" ? 10005u : 10012u);
    }
    EXPECT_EQ(namesIn(program.drives.path() / "C"), std::vector<std::string>{"tandrel1.txt"});
    EXPECT_EQ(namesIn(program.drives.path() / "E"),
              (std::vector<std::string>{"tandrel_num_b.txt", "zz_sumadepi.txt"}))
        << "no hidden file is left";
}

// A Leibniz run creates its result's hidden file before the sum, and writes its first line
// once the sum is complete. The first write to a file is the digit file's "Pi = 3,",
// before the long division; the first sync is the digit file's, as it is put in place.
INSTANTIATE_TEST_SUITE_P(
    Cases, EndSignals,
    ::testing::Values(
        EndSignalCase{"leibniz_term_before_the_sum", {"--leibniz", "1E17"}, "create 1", SIGTERM, true},
        EndSignalCase{"leibniz_interrupt_before_the_sum", {"--leibniz", "1E17"}, "create 1", SIGINT, true},
        EndSignalCase{"leibniz_hang_up_before_the_sum", {"--leibniz", "1E17"}, "create 1", SIGHUP, true},
        EndSignalCase{
            "leibniz_term_as_the_result_is_written", {"--leibniz", "1E17"}, "write 1", SIGTERM, true},
        EndSignalCase{"archimedes_term_in_the_long_division", {"--archimedes"}, "write 1", SIGTERM, true},
        EndSignalCase{"archimedes_interrupt_in_the_long_division", {"--archimedes"}, "write 1", SIGINT, true},
        EndSignalCase{"archimedes_hang_up_in_the_long_division", {"--archimedes"}, "write 1", SIGHUP, true},
        EndSignalCase{
            "archimedes_term_as_the_digits_are_put_in_place", {"--archimedes"}, "fsync 1", SIGTERM, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Started with hang-up and interrupt ignored, as nohup and a shell's background jobs
// start a program: they stay ignored, and the run goes on.
TEST(CommandLine, SignalsIgnoredFromTheStartStayIgnored)
{
    ProgramProcess program("Tandrel");
    program.process().setChildProcessModifier([] {
        std::signal(SIGHUP, SIG_IGN);
        std::signal(SIGINT, SIG_IGN);
    });
    const HeldCall held(program, "create 1");
    program.start({"--leibniz", "1E17"});
    ASSERT_TRUE(program.waitUntilItCatches(SIGTERM));
    ASSERT_TRUE(held.reached());
    for (const int signal : {SIGHUP, SIGINT}) {
        EXPECT_TRUE(program.ignores(signal)) << strsignal(signal);
        ::kill(static_cast<pid_t>(program.process().processId()), signal);
    }
    ASSERT_TRUE(program.endBy(SIGTERM, std::chrono::milliseconds(10000)));
    EXPECT_EQ(program.process().exitCode(), 1);
}

// A run killed outright (SIGKILL, a power cut) cannot clean up: its hidden file stays
// until the next run for the same result removes it.
TEST(CommandLine, AKilledRunsHiddenFileGoesWithTheNextRun)
{
    ProgramProcess program("Tandrel");
    {
        // Killed as it writes its result into its hidden file.
        const HeldCall held(program, "write 1");
        program.start({"--leibniz", "1E17"});
        ASSERT_TRUE(held.reached()) << "ended before it wrote its file";
    }
    ::kill(static_cast<pid_t>(program.process().processId()), SIGKILL);
    ASSERT_TRUE(program.process().waitForFinished(10000));
    ASSERT_EQ(namesIn(program.drives.path() / "C").size(), 1u) << "the killed run's hidden file";
    ASSERT_TRUE(program.run({"--leibniz", "1000"}));
    EXPECT_EQ(program.process().exitCode(), 0);
    EXPECT_EQ(namesIn(program.drives.path() / "C"), std::vector<std::string>{"tandrel1.txt"});
}

// Outputs that fail as the program writes them, set up by a shell: a full disk, a closed
// stream, a pipe whose reader has gone, a file-size limit. The program is never killed by
// it (SIGPIPE, SIGXFSZ), says what failed where it can, and ends with status 1.
struct FailingOutputCase {
    const char* name;
    // Run by bash, the program's path in $0.
    const char* script;
    // The status bash passes on from the program, its last command.
    int status;
    // In standard error; empty: nothing there.
    std::string errors;
    // The result files keep what they held (the results could not be saved).
    bool earlierFilesKept;
};

void PrintTo(const FailingOutputCase& c, std::ostream* out)
{
    *out << c.name;
}

class FailingOutputs : public ::testing::TestWithParam<FailingOutputCase> {};

// Ends at the opening bracket. Cases that pin down the cause add the strerror text for the errno
// they expect, the others stop here.
const std::string kOutputFailed = "Tandrel: no se ha podido escribir en la salida estándar (";

// The shell sets up the failing stream or limit and then starts the program. The test reads the
// status bash gives back, what reached standard error, and the state of the drives.
TEST_P(FailingOutputs, AreReportedWithStatusOne)
{
    const FailingOutputCase& c = GetParam();
    ProgramProcess program("Tandrel");
    for (const char* drive : {"C", "E"}) {
        // The folders have to exist beforehand: the picture case writes straight into drive C, and
        // should fail for the size limit and not for a missing folder.
        std::filesystem::create_directories(program.drives.path() / drive);
        writeFile(program.drives.path() / drive / "earlier.txt", kEarlierResult);
    }
    writeFile(program.onDrive("C", "tandrel1.txt"), kEarlierResult);
    writeFile(program.onDrive("E", "zz_sumadepi.txt"), kEarlierResult);
    program.startShell(c.script);
    ASSERT_TRUE(program.process().waitForFinished(60000));
    EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit);
    // A program killed by SIGPIPE, number 13, would come back from bash as 141, which is none of
    // the expected statuses.
    EXPECT_EQ(program.process().exitCode(), c.status) << "not killed by a signal: bash says 128 + its number";
    const std::string errors = program.errors();
    if (c.errors.empty())
        EXPECT_EQ(errors, "");
    else
        EXPECT_NE(errors.find(c.errors), std::string::npos) << errors;
    // Works both ways: when the flag is false the file must have changed. It looks at the Leibniz
    // file alone, so runs that do not write that file, such as --archimedes or --version, have the
    // flag true.
    EXPECT_EQ(fileBytes(program.onDrive("C", "tandrel1.txt")) == kEarlierResult, c.earlierFilesKept);
    // Hidden names begin with a dot. A failed save has to remove its working file, even under the
    // file-size limit.
    for (const char* drive : {"C", "E"})
        for (const std::string& name : namesIn(program.drives.path() / drive))
            EXPECT_NE(name[0], '.') << "hidden file left: " << name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailingOutputs,
    ::testing::Values(
        FailingOutputCase{"version_to_a_full_disk", "\"$0\" --version >/dev/full", 1,
                          kOutputFailed + std::strerror(ENOSPC) + ")\n", true},
        FailingOutputCase{"help_to_a_full_disk", "\"$0\" --help >/dev/full", 1, kOutputFailed, true},
        FailingOutputCase{"help_to_a_full_disk_in_english", "LANG=C \"$0\" --help >/dev/full", 1,
                          "Tandrel: could not write to standard output (", true},
        FailingOutputCase{"version_to_a_closed_output", "\"$0\" --version >&-", 1,
                          kOutputFailed + std::strerror(EBADF) + ")\n", true},
        FailingOutputCase{"leibniz_to_a_full_disk", "\"$0\" --leibniz 1000 >/dev/full", 1, kOutputFailed,
                          false},
        FailingOutputCase{"archimedes_to_a_pipe_no_one_reads",
                          "exec {out}> >(:); wait $!; \"$0\" --archimedes >&$out", 1,
                          kOutputFailed + std::strerror(EPIPE) + ")\n", true},
        FailingOutputCase{"convergence_to_a_full_disk", "\"$0\" --convergence 1000 --csv >/dev/full", 1,
                          kOutputFailed + std::strerror(ENOSPC) + ")\n", true},
        FailingOutputCase{
            "convergence_picture_beyond_the_file_size_limit",
            "ulimit -f 0; \"$0\" --convergence 1000 --plot \"$TANDREL_DRIVES/C/x.png\" >/dev/null", 1,
            "Tandrel: no se ha podido guardar la imagen en «", true},
        FailingOutputCase{"a_mistake_with_errors_to_a_full_disk", "\"$0\" --bogus 2>/dev/full", 2, "", true},
        FailingOutputCase{"leibniz_beyond_the_file_size_limit", "ulimit -f 0; \"$0\" --leibniz 1000", 1,
                          "Tandrel: no se ha podido guardar el resultado en C:\\tandrel1.txt", true},
        FailingOutputCase{"archimedes_beyond_the_file_size_limit", "ulimit -f 0; \"$0\" --archimedes", 1,
                          "Tandrel: no se ha podido guardar el resultado en E:\\zz_sumadepi.txt", true}),
    [](const auto& info) { return std::string(info.param.name); });

// The workers of the Leibniz sums, in a convergence of 2^52 terms, whose sums make the
// walk long enough for them: as many as --threads asks for, else TANDREL_THREADS, else
// one per processor the program may run on but one (taskset -c 0,1: one worker); a
// setting that is no count refuses the run, and no worker starts. A preloaded
// pthread_create counts them, since they work for some milliseconds only.
struct ThreadCase {
    const char* name;
    QStringList arguments;
    const char* setting;  // TANDREL_THREADS; none: unset
    int processors;  // the program may run on the first this many; 0: on all
    int workers;  // 0: one fewer than the processors here, but at least one; -1: refused
};

void PrintTo(const ThreadCase& c, std::ostream* out)
{
    *out << c.name;
}

class LeibnizThreads : public ::testing::TestWithParam<ThreadCase> {};

// The processors the tests may run on.
std::vector<int> ownProcessors()
{
    // The processors are kept as numbers and not as a count, because the allowed ones need not
    // start at 0 or follow each other, for example 2 and 5 in a container.
    cpu_set_t set;
    CPU_ZERO(&set);
    std::vector<int> processors;
    // Process 0 means the caller. If the call fails the list stays empty, and the cases that ask
    // for one or two processors are skipped.
    if (::sched_getaffinity(0, sizeof set, &set) == 0)
        for (int processor = 0; processor < CPU_SETSIZE; ++processor)
            if (CPU_ISSET(processor, &set))
                processors.push_back(processor);
    return processors;
}

TEST_P(LeibnizThreads, AreThoseAskedForOrOnePerProcessorButOne)
{
    const ThreadCase& c = GetParam();
    std::vector<int> processors = ownProcessors();
    if (c.processors > static_cast<int>(processors.size()))
        GTEST_SKIP() << "fewer processors here";
    if (c.processors > 0)
        processors.resize(static_cast<std::size_t>(c.processors));
    ProgramProcess program("Tandrel");
    const TempDir counts;
    const std::filesystem::path count = counts.path() / "threads";
    program.preload(TANDREL_COUNTED_THREADS);
    program.set("TANDREL_THREAD_COUNT", count.string());
    if (c.setting)
        program.set("TANDREL_THREADS", c.setting);
    program.process().setChildProcessModifier([processors] {
        cpu_set_t set;
        CPU_ZERO(&set);
        for (const int processor : processors)
            CPU_SET(processor, &set);
        ::sched_setaffinity(0, sizeof set, &set);
    });
    ASSERT_TRUE(program.run(c.arguments + QStringList{"--convergence", "4503599627370496"}));
    if (c.workers < 0) {
        EXPECT_EQ(program.process().exitCode(), 2) << program.errors();
        EXPECT_EQ(fileBytes(count), "0\n");
        return;
    }
    EXPECT_EQ(program.process().exitCode(), 0) << program.errors();
    const int expected = c.workers > 0 ? c.workers : std::max(static_cast<int>(processors.size()) - 1, 1);
    EXPECT_EQ(fileBytes(count), std::to_string(expected) + "\n");
}

const ThreadCase kThreadCases[] = {
    {"on_two_processors", {}, nullptr, 2, 1},
    {"on_one_processor", {}, nullptr, 1, 1},
    {"on_three_processors", {}, nullptr, 3, 2},
    {"on_all_processors", {}, nullptr, 0, 0},
    {"asked_on_the_command_line", {"--threads", "3"}, nullptr, 2, 3},
    {"asked_by_the_environment", {}, "4", 0, 4},
    {"one_asked_by_the_environment", {}, "1", 0, 1},
    {"many_asked_by_the_environment", {}, "64", 2, 64},
    {"the_command_line_first", {"--threads", "2"}, "5", 0, 2},
    {"an_empty_setting_as_none", {}, "", 2, 1},
    {"a_setting_of_none", {}, "0", 0, -1},
    {"a_negative_setting", {}, "-2", 0, -1},
    {"a_setting_with_text", {}, "4x", 0, -1},
    {"a_setting_with_blanks", {}, " 4", 0, -1},
    {"a_setting_beyond_the_most", {}, "100000", 0, -1},
};

INSTANTIATE_TEST_SUITE_P(Cases, LeibnizThreads, ::testing::ValuesIn(kThreadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A run's sum goes from an anchor, some tens of microseconds on one processor: too short to
// start a worker for, whatever the count and the threads asked for.
TEST(CommandLine, ALeibnizRunStartsNoWorker)
{
    for (const char* count : {"100000", "100000000", "4503599627370496", "100000000000000000"}) {
        SCOPED_TRACE(count);
        ProgramProcess program("Tandrel");
        const TempDir counts;
        const std::filesystem::path file = counts.path() / "threads";
        program.preload(TANDREL_COUNTED_THREADS);
        program.set("TANDREL_THREAD_COUNT", file.string());
        ASSERT_TRUE(program.run({"--threads", "8", "--leibniz", count}));
        EXPECT_EQ(program.process().exitCode(), 0) << program.errors();
        EXPECT_EQ(fileBytes(file), "0\n");
    }
}

// What the program shows on a terminal, its standard streams one terminal, until it ends;
// or until `until` is seen, when it is asked to end by SIGINT, as Ctrl+C does. A `pace`
// makes each write to the terminal wait that many milliseconds (paced_terminal.cpp).
struct OnATerminal {
    std::string seen;
    int status = -1;
};

OnATerminal runOnATerminal(const char* locale, const char* count, const std::string& until = {}, int pace = 0)
{
    const TempDir drives;
    // Made before the fork: the child only starts the program. The locale's settings
    // but LANG are empty, which is as good as none, and so is an empty preload.
    ExecEnvironment environment(
        {{"TANDREL_DRIVES", drives.path().string()},
         {"LANG", locale},
         {"LC_ALL", ""},
         {"LC_MESSAGES", ""},
         {"LD_PRELOAD", pace > 0 ? TANDREL_PACED_TERMINAL : ""},
         {"TANDREL_TERMINAL_PACE_MS", std::to_string(pace)},
         // A program built with AddressSanitizer wants its run-time library loaded first.
         {"ASAN_OPTIONS", qEnvironmentVariable("ASAN_OPTIONS").toStdString() + ":verify_asan_link_order=0"}});
    char name[] = "Tandrel";
    char option[] = "--leibniz";
    std::string countArgument = count;
    char* const arguments[] = {name, option, countArgument.data(), nullptr};
    int terminal = -1;
    const pid_t child = ::forkpty(&terminal, nullptr, nullptr, nullptr);
    if (child == -1)
        return {};
    if (child == 0) {
        ::execve(TANDREL_PROGRAM_DIR "/Tandrel", arguments, environment.data());
        ::_exit(127);
    }
    OnATerminal shown;
    char bytes[4096];
    bool asked = false;
    // Asked to end after half a minute all the same, when what was awaited never came.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (;;) {
        pollfd waiting{terminal, POLLIN, 0};
        if (::poll(&waiting, 1, 100) > 0) {
            const ssize_t got = ::read(terminal, bytes, sizeof bytes);
            if (got <= 0)
                break;
            shown.seen.append(bytes, static_cast<std::size_t>(got));
        }
        const bool seen = !until.empty() && shown.seen.find(until) != std::string::npos;
        if (!asked && (seen || std::chrono::steady_clock::now() > deadline)) {
            ::kill(child, SIGINT);
            asked = true;
        }
    }
    ::waitpid(child, &shown.status, 0);
    ::close(terminal);
    return shown;
}

// Standard error on a terminal shows the step reached of the count, both whole numbers in
// full, and the share done, in the locale's language; the line goes before the results,
// which come whole in their own Spanish. A count below the first anchor, whose sum goes
// from step 1 and hands on its first checkpoint.
TEST(CommandLine, ShowsItsProgressOnATerminalInTheLocalesLanguage)
{
    const std::pair<const char*, std::string> languages[] = {
        {"es_ES.UTF-8", "\r1000 de 100000 términos (1,0 %)\x1b[K"},
        {"C.UTF-8", "\r1000 of 100000 terms (1.0%)\x1b[K"},
    };
    for (const auto& [locale, firstLine] : languages) {
        SCOPED_TRACE(locale);
        const OnATerminal shown = runOnATerminal(locale, "100000");
        EXPECT_TRUE(WIFEXITED(shown.status) && WEXITSTATUS(shown.status) == 0) << shown.seen;
        EXPECT_EQ(shown.seen.rfind(firstLine, 0), 0u) << shown.seen;
        EXPECT_NE(shown.seen.find("\r\x1b[KFinal del calculo. Resultado final: 0,78539566339743"),
                  std::string::npos)
            << shown.seen;
        EXPECT_NE(shown.seen.find("Pi =  3,14158265358972 "), std::string::npos) << shown.seen;
    }
}

// Whether `text` is a time left as a progress line shows it: "11 s" or "1 min 05 s".
bool isTimeLeft(const std::string& text)
{
    int first = 0;
    int second = 0;
    int length = 0;
    const auto whole = [&] { return static_cast<std::size_t>(length) == text.size(); };
    return (std::sscanf(text.c_str(), "%d s%n", &first, &length) == 1 && whole())
           || (std::sscanf(text.c_str(), "%d min %2d s%n", &first, &second, &length) == 2 && whole());
}

// A run that lasts tells the time left, at the pace it goes. No run lasts: this one is held
// back by a slow terminal, each of its progress lines 300 ms, at the stretches of its sum
// between the early ties, a few seconds in all; it is stopped once the time left shows.
TEST(CommandLine, ShowsTheTimeLeftOfASlowRun)
{
    const OnATerminal shown = runOnATerminal("es_ES.UTF-8", "100000", ", quedan ", 300);
    EXPECT_TRUE(WIFEXITED(shown.status) && WEXITSTATUS(shown.status) == 1) << shown.seen;
    // "…\r18000 de 100000 términos (18,0 %), quedan 8 s\x1b[K"
    const std::size_t left = shown.seen.find(", quedan ");
    ASSERT_NE(left, std::string::npos) << shown.seen;
    const std::size_t line = shown.seen.rfind('\r', left);
    const std::size_t end = shown.seen.find('\x1b', left);
    ASSERT_TRUE(line != std::string::npos && end != std::string::npos) << shown.seen;
    long long step = 0;
    EXPECT_EQ(std::sscanf(shown.seen.c_str() + line + 1, "%lld de 100000 términos (", &step), 1);
    EXPECT_GT(step, 0);
    EXPECT_LT(step, 100'000);
    const std::string timeLeft = shown.seen.substr(left + 9, end - left - 9);
    EXPECT_TRUE(isTimeLeft(timeLeft)) << timeLeft;
    EXPECT_NE(shown.seen.find("Tandrel: cálculo interrumpido; C:\\tandrel1.txt queda como estaba"),
              std::string::npos);
}

}  // namespace
}  // namespace tandrel::testing
