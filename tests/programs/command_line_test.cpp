// SPDX-License-Identifier: MIT
// The command line of both programs, as a shell or a script uses it: no display, the
// exit statuses, and the results printed exactly as the files hold them.
#include <cerrno>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <pty.h>
#include <sched.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/programs/program_process.h"
#include "tests/support/started_program.h"

namespace tandrel::testing {
namespace {

const std::string kLeibniz1000 = "Final del calculo. Resultado final: 0,785148163459949\r\n"
                                 "Pi =  3,14059265383979 \r\n";

const std::string kEarlierResult = "el resultado anterior\r\n";
const std::string kMostSteps = "de 1 a 2305843009213693952";
const std::string kMostTerms = "ha de ser un entero " + kMostSteps;
const std::string kWithConvergence = "--csv y --plot van con --convergence\n\nUso: ";

struct AnswerCase {
    const char* name;
    const char* program;
    QStringList arguments;
    int status;
    // Found at the start of standard output, or in standard error (a mistake in the
    // options comes with the usage); empty: nothing there.
    std::string output;
    std::string errors;
    // Set for the program besides its drives.
    std::vector<std::pair<const char*, std::string>> environment = {};
};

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
    if (c.errors.empty())
        EXPECT_EQ(errors, "");
    else
        EXPECT_NE(errors.find(c.errors), std::string::npos) << errors;
    if (c.status == 2) {
        EXPECT_EQ(fileBytes(program.onDrive("C", "tandrel1.txt")), kEarlierResult) << "nothing is calculated";
        EXPECT_EQ(namesIn(program.drives.path() / "C"), std::vector<std::string>{"tandrel1.txt"});
        EXPECT_FALSE(std::filesystem::exists(program.drives.path() / "E"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineAnswers,
    ::testing::Values(
        AnswerCase{"help", "Tandrel", {"--help"}, 0, "Uso: Tandrel [opción]\n", ""},
        AnswerCase{"help_short", "Tandrel_01", {"-h"}, 0, "Uso: Tandrel_01 [opción]\n", ""},
        AnswerCase{"version", "Tandrel", {"--version"}, 0, "Tandrel 1.0.0.1\n", ""},
        AnswerCase{"version_short", "Tandrel_01", {"-v"}, 0, "Tandrel_01 1.0.0.0\n", ""},
        AnswerCase{"unknown_option",
                   "Tandrel",
                   {"--bogus"},
                   2,
                   "",
                   "Tandrel: opción desconocida «bogus»\n\nUso: Tandrel [opción]\n"},
        AnswerCase{"no_count",
                   "Tandrel",
                   {"--leibniz"},
                   2,
                   "",
                   "falta el número de términos tras --leibniz\n\nUso: "},
        AnswerCase{"a_value_too_many",
                   "Tandrel",
                   {"--archimedes=5"},
                   2,
                   "",
                   "le sobra el valor que se le ha dado\n\nUso: "},
        AnswerCase{"an_argument_too_many",
                   "Tandrel_01",
                   {"--leibniz", "10", "20"},
                   2,
                   "",
                   "argumento inesperado «20»\n\nUso: Tandrel_01"},
        AnswerCase{"two_calculations",
                   "Tandrel",
                   {"--leibniz", "10", "--archimedes"},
                   2,
                   "",
                   "las opciones no se combinan: elija una\n\nUso: "},
        AnswerCase{"help_with_a_calculation",
                   "Tandrel",
                   {"--help", "--leibniz", "1000"},
                   2,
                   "",
                   "las opciones no se combinan: elija una\n\nUso: "},
        AnswerCase{"count_no_number",
                   "Tandrel",
                   {"--leibniz", "abc"},
                   2,
                   "",
                   "Tandrel: el número de términos no es válido («abc»)\n"},
        AnswerCase{"count_no_number_in_the_earlier_edition",
                   "Tandrel_01",
                   {"--leibniz", "6x"},
                   2,
                   "",
                   "Tandrel_01: el número de términos no es válido («6x»)\n"},
        AnswerCase{"leibniz", "Tandrel", {"--leibniz", "1000"}, 0, kLeibniz1000, ""},
        AnswerCase{"leibniz_as_the_window_counts", "Tandrel", {"--leibniz", " 1.000 "}, 0, kLeibniz1000, ""},
        AnswerCase{"repeated_option",
                   "Tandrel",
                   {"--leibniz", "abc", "--leibniz", "5"},
                   2,
                   "",
                   "Tandrel: la opción --leibniz se ha dado más de una vez\n\nUso: "},
        AnswerCase{"repeated_under_its_two_names",
                   "Tandrel_01",
                   {"-h", "--help"},
                   2,
                   "",
                   "Tandrel_01: la opción --help se ha dado más de una vez\n\nUso: "},
        AnswerCase{"controls_in_a_count_shown_escaped",
                   "Tandrel",
                   {"--leibniz", QString::fromUtf8("\x1b[2J\u202e5\r")},
                   2,
                   "",
                   "Tandrel: el número de términos no es válido («\\x1b[2J\\u202e5\\x0d»)\n"},
        AnswerCase{"controls_in_an_option_shown_escaped",
                   "Tandrel",
                   {QString::fromUtf8("--\x1b]0;title\x07")},
                   2,
                   "",
                   "Tandrel: opción desconocida «\\x1b]0;title\\x07»\n"},
        AnswerCase{"count_of_no_step", "Tandrel", {"--leibniz", "0"}, 2, "", kMostSteps + " («0»)\n"},
        AnswerCase{"count_negative", "Tandrel", {"--leibniz", "-5"}, 2, "", kMostSteps + " («-5»)\n"},
        AnswerCase{
            "count_no_step_equals", "Tandrel", {"--leibniz", "2500,5"}, 2, "", kMostSteps + " («2500,5»)\n"},
        AnswerCase{"count_below_the_smallest_double",
                   "Tandrel_01",
                   {"--leibniz", "1e-400"},
                   2,
                   "",
                   kMostSteps + " («1e-400»)\n"},
        AnswerCase{"count_beyond_the_last_step",
                   "Tandrel",
                   {"--leibniz", "1E300"},
                   2,
                   "",
                   kMostSteps + " («1E300»)\n"},
        AnswerCase{"threads_zero",
                   "Tandrel",
                   {"--threads", "0", "--leibniz", "1000"},
                   2,
                   "",
                   "Tandrel: el número de hilos no es válido («0»): ha de ser un entero de 1 a 1024\n"},
        AnswerCase{
            "threads_too_many", "Tandrel", {"--threads=1025", "--version"}, 2, "", "no es válido («1025»)"},
        AnswerCase{"threads_no_number", "Tandrel_01", {"--threads", "4x"}, 2, "", "no es válido («4x»)"},
        AnswerCase{"threads_without_their_number",
                   "Tandrel",
                   {"--leibniz", "1000", "--threads"},
                   2,
                   "",
                   "falta el número de hilos tras --threads\n"},
        AnswerCase{"threads_from_the_environment_no_number",
                   "Tandrel",
                   {"--leibniz", "1000"},
                   2,
                   "",
                   "Tandrel: TANDREL_THREADS no es un número de hilos válido («tres»)",
                   {{"TANDREL_THREADS", "tres"}}},
        AnswerCase{
            "threads_with_a_run", "Tandrel", {"--threads", "2", "--leibniz", "1000"}, 0, kLeibniz1000, ""},
        AnswerCase{"toolkit_options_left_to_the_toolkit",
                   "Tandrel",
                   {"-platform", "offscreen", "-style", "fusion", "-reverse", "-qwindowgeometry", "300x200",
                    "-display", ":5", "--leibniz", "1000"},
                   0,
                   kLeibniz1000,
                   ""},
        AnswerCase{
            "toolkit_option_without_its_value", "Tandrel", {"-style"}, 2, "", "falta el valor tras «-style»"},
        AnswerCase{"one_dash_word", "Tandrel", {"-version"}, 0, "Tandrel 1.0.0.1\n", ""},
        AnswerCase{"one_dash_word_unknown", "Tandrel", {"-bogus"}, 2, "", "opción desconocida «bogus»\n"},
        AnswerCase{
            "archimedes", "Tandrel", {"--archimedes"}, 0, "6,2837022132796780684104627766599597585513", ""},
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
        AnswerCase{"convergence_no_number",
                   "Tandrel",
                   {"--convergence", "abc"},
                   2,
                   "",
                   "Tandrel: el número de términos " + kMostTerms + " («abc»)\n"},
        AnswerCase{
            "convergence_of_no_term", "Tandrel", {"--convergence", "0"}, 2, "", kMostTerms + " («0»)\n"},
        AnswerCase{
            "convergence_fraction", "Tandrel", {"--convergence", "2,5"}, 2, "", kMostTerms + " («2,5»)\n"},
        // The double next to 2^61.
        AnswerCase{"convergence_past_the_largest",
                   "Tandrel",
                   {"--convergence", "2305843009213694464"},
                   2,
                   "",
                   kMostTerms + " («2305843009213694464»)\n"},
        AnswerCase{"convergence_without_its_count",
                   "Tandrel",
                   {"--convergence"},
                   2,
                   "",
                   "falta el número de términos tras --convergence\n\nUso: "},
        AnswerCase{"convergence_with_a_run",
                   "Tandrel",
                   {"--convergence", "10", "--leibniz", "10"},
                   2,
                   "",
                   "las opciones no se combinan: elija una\n\nUso: "},
        AnswerCase{"csv_alone", "Tandrel", {"--csv"}, 2, "", kWithConvergence},
        AnswerCase{
            "plot_with_a_run", "Tandrel", {"--leibniz", "10", "--plot", "x.png"}, 2, "", kWithConvergence},
        AnswerCase{"plot_without_its_file",
                   "Tandrel",
                   {"--convergence", "10", "--plot"},
                   2,
                   "",
                   "falta el archivo de la imagen tras --plot\n\nUso: "},
        AnswerCase{"plot_of_another_kind",
                   "Tandrel",
                   {"--convergence", "10", "--plot", "x.jpg"},
                   2,
                   "",
                   "Tandrel: la imagen ha de ser un archivo .png o .svg («x.jpg»)\n"},
        AnswerCase{"plot_repeated",
                   "Tandrel",
                   {"--convergence", "10", "--plot", "a.png", "--plot", "b.png"},
                   2,
                   "",
                   "la opción --plot se ha dado más de una vez"}),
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
        EXPECT_EQ(program.output(), file);
        EXPECT_EQ(file.rfind(std::string(name) == "Tandrel"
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
    EXPECT_EQ(program.output(), fileBytes(program.onDrive("E", "zz_sumadepi.txt")));
    EXPECT_EQ(fileBytes(program.onDrive("E", "tandrel_num_b.txt")).size(), 10012u);
}

TEST(CommandLine, AResultThatCannotBeSavedIsPrintedNamedAndEndsWithStatusOne)
{
    ProgramProcess program("Tandrel");
    writeFile(program.drives.path() / "C", "no es una carpeta");
    ASSERT_TRUE(program.run({"--leibniz", "1000"}));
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
        EXPECT_EQ(errors.find(saved), std::string::npos) << errors;
        EXPECT_TRUE(std::filesystem::is_regular_file(program.onDrive("E", saved)));
    }
}

// A result that cannot be made durable is not put in place: what the disk may lose on a
// crash must not replace what it holds.
TEST(CommandLine, AResultThatCannotBeSyncedKeepsTheEarlierOne)
{
    ProgramProcess program("Tandrel");
    program.set("LD_PRELOAD", TANDREL_FAILING_FSYNC);
    // A program built with AddressSanitizer wants its run-time library loaded first.
    program.set("ASAN_OPTIONS",
                qEnvironmentVariable("ASAN_OPTIONS").toStdString() + ":verify_asan_link_order=0");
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
        program.set("LD_PRELOAD", TANDREL_HELD_FILE_CALL);
        program.set("ASAN_OPTIONS",
                    qEnvironmentVariable("ASAN_OPTIONS").toStdString() + ":verify_asan_link_order=0");
        program.set("TANDREL_HELD_CALL", call);
        program.set("TANDREL_HELD_MARK", mark_.string());
    }
    // Later runs of the program are not held.
    ~HeldCall() { program_.set("TANDREL_HELD_CALL", ""); }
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
    ::kill(static_cast<pid_t>(program.process().processId()), c.signal);
    ASSERT_TRUE(program.process().waitForFinished(10000)) << "the run stops at once";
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
    ::kill(static_cast<pid_t>(program.process().processId()), SIGTERM);
    ASSERT_TRUE(program.process().waitForFinished(10000));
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

const std::string kOutputFailed = "Tandrel: no se ha podido escribir en la salida estándar (";

TEST_P(FailingOutputs, AreReportedWithStatusOne)
{
    const FailingOutputCase& c = GetParam();
    ProgramProcess program("Tandrel");
    for (const char* drive : {"C", "E"}) {
        std::filesystem::create_directories(program.drives.path() / drive);
        writeFile(program.drives.path() / drive / "earlier.txt", kEarlierResult);
    }
    writeFile(program.onDrive("C", "tandrel1.txt"), kEarlierResult);
    writeFile(program.onDrive("E", "zz_sumadepi.txt"), kEarlierResult);
    program.startShell(c.script);
    ASSERT_TRUE(program.process().waitForFinished(60000));
    EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.process().exitCode(), c.status) << "not killed by a signal: bash says 128 + its number";
    const std::string errors = program.errors();
    if (c.errors.empty())
        EXPECT_EQ(errors, "");
    else
        EXPECT_NE(errors.find(c.errors), std::string::npos) << errors;
    EXPECT_EQ(fileBytes(program.onDrive("C", "tandrel1.txt")) == kEarlierResult, c.earlierFilesKept);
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

// The workers of a Leibniz run: as many as --threads asks for, else TANDREL_THREADS, else
// one per processor the program may run on but one (taskset -c 0,1: one worker); a
// setting that is no count refuses the run, and no worker starts. A preloaded
// pthread_create counts them, since a run of 2^52 steps takes them for some milliseconds
// only.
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
    cpu_set_t set;
    CPU_ZERO(&set);
    std::vector<int> processors;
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
    program.set("LD_PRELOAD", TANDREL_COUNTED_THREADS);
    program.set("ASAN_OPTIONS",
                qEnvironmentVariable("ASAN_OPTIONS").toStdString() + ":verify_asan_link_order=0");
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
    ASSERT_TRUE(program.run(c.arguments + QStringList{"--leibniz", "4503599627370496"}));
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

// Standard error on a terminal shows the step reached; the result lines still come whole.
TEST(CommandLine, ShowsItsProgressOnATerminal)
{
    const TempDir drives;
    ExecEnvironment environment({{"TANDREL_DRIVES", drives.path().string()}});
    char name[] = "Tandrel";
    char option[] = "--leibniz";
    char count[] = "100000000";
    char* const arguments[] = {name, option, count, nullptr};
    int terminal = -1;
    const pid_t child = ::forkpty(&terminal, nullptr, nullptr, nullptr);
    ASSERT_NE(child, -1);
    if (child == 0) {
        ::execve(TANDREL_PROGRAM_DIR "/Tandrel", arguments, environment.data());
        ::_exit(127);
    }
    std::string seen;
    char bytes[4096];
    for (ssize_t got; (got = ::read(terminal, bytes, sizeof bytes)) > 0;)
        seen.append(bytes, static_cast<std::size_t>(got));
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(terminal);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << seen;
    EXPECT_NE(seen.find(" de 100000000 términos"), std::string::npos) << seen;
    EXPECT_NE(seen.find("Pi =  3,14159264358933 "), std::string::npos) << seen;
}

}  // namespace
}  // namespace tandrel::testing
