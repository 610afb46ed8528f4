// SPDX-License-Identifier: MIT
// The command line of both programs, as a shell or a script uses it: no display, the
// exit statuses, and the results printed exactly as the files hold them.
#include <csignal>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/programs/program_process.h"

namespace tandrel::testing {
namespace {

const std::string kLeibniz1000 = "Final del calculo. Resultado final: 0,785148163459949\r\n"
                                 "Pi =  3,14059265383979 \r\n";

struct AnswerCase {
    const char* name;
    const char* program;
    QStringList arguments;
    int status;
    // Found at the start of standard output, or in standard error (a mistake in the
    // options comes with the usage); empty: nothing there.
    std::string output;
    std::string errors;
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
        EXPECT_FALSE(std::filesystem::exists(program.drives.path() / "C")) << "nothing is calculated";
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
        AnswerCase{"leibniz_no_step", "Tandrel", {"--leibniz", "2500,5"}, 0, "", ""},
        AnswerCase{
            "archimedes", "Tandrel", {"--archimedes"}, 0, "6,2837022132796780684104627766599597585513", ""}),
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

TEST(CommandLine, AnEndAskedForDuringARunKeepsTheEarlierResult)
{
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(strsignal(signal));
        ProgramProcess program("Tandrel");
        std::filesystem::create_directories(program.drives.path() / "C");
        writeFile(program.onDrive("C", "tandrel1.txt"), "el resultado anterior\r\n");
        program.start({"--leibniz", "1E17"});
        ASSERT_TRUE(program.waitUntilItCatches(signal));
        ::kill(static_cast<pid_t>(program.process().processId()), signal);
        ASSERT_TRUE(program.process().waitForFinished(10000)) << "the run stops at once";
        EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.process().exitCode(), 1);
        EXPECT_EQ(program.output(), "");
        EXPECT_NE(program.errors().find("interrumpido"), std::string::npos);
        EXPECT_EQ(fileBytes(program.onDrive("C", "tandrel1.txt")), "el resultado anterior\r\n");
        EXPECT_EQ(namesIn(program.drives.path() / "C"), std::vector<std::string>{"tandrel1.txt"});
    }
}

// Standard error on a terminal shows the step reached; the result lines still come whole.
TEST(CommandLine, ShowsItsProgressOnATerminal)
{
    const TempDir drives;
    int terminal = -1;
    const pid_t child = ::forkpty(&terminal, nullptr, nullptr, nullptr);
    ASSERT_NE(child, -1);
    if (child == 0) {
        ::setenv("TANDREL_DRIVES", drives.path().c_str(), 1);
        ::execl(TANDREL_PROGRAM_DIR "/Tandrel", "Tandrel", "--leibniz", "100000000", nullptr);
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
