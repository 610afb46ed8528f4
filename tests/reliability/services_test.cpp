// SPDX-License-Identifier: MIT
// Services that fail, beyond those the windows' own tests try: the start of the full
// edition for the change to Spanish, from the earlier edition and by the real service.
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

#include "tests/support/print_qstring.h"
#include "tests/support/program_fixture.h"
#include "toolkit/services/program_starter.h"
#include "windows/main/main_window.h"
#include "windows/main/ui_main_window.h"

namespace tandrel::testing {
namespace {

namespace fs = std::filesystem;

// The change to Spanish starts the full edition beside the program, from either edition;
// a start that fails is reported, and the program ends all the same.
struct EditionCase {
    const char* name;
    Edition (*edition)();
};

void PrintTo(const EditionCase& c, std::ostream* out)
{
    *out << c.name;
}

class FailedStartOfTheFullEdition : public ::testing::TestWithParam<EditionCase> {};

TEST_P(FailedStartOfTheFullEdition, IsReportedAndTheProgramEnds)
{
    FakeServices fake;
    Program program(GetParam().edition(), fake.services);
    MainWindow& window = program.showMainWindow();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.ui().languageButton->click();
    fake.programs.succeeds = false;
    fake.messages.answers = {MessageBoxAnswer::Yes};
    QTest::mouseClick(window.ui().spanishEntry, Qt::LeftButton);
    ASSERT_EQ(fake.messages.shown.size(), 2u);
    EXPECT_EQ(fake.messages.shown[1].prompt,
              "No puedo acceder al ejecutable que se esta ejecutando en estos momentos. (tandrel.exe)");
    EXPECT_EQ(fake.messages.shown[1].style,
              (MessageBoxStyle{MessageBoxButtons::Ok, MessageBoxIcon::Critical}));
    EXPECT_EQ(fake.messages.shown[1].title, "Error");
    ASSERT_EQ(fake.programs.started.size(), 1u);
    EXPECT_TRUE(fake.programs.started[0].endsWith("/Tandrel")) << "the full edition, not Tandrel_01";
    EXPECT_TRUE(program.hasEnded());
}

INSTANTIATE_TEST_SUITE_P(Editions, FailedStartOfTheFullEdition,
                         ::testing::Values(EditionCase{"full", &Edition::full},
                                           EditionCase{"earlier", &Edition::earlier}),
                         [](const auto& info) { return std::string(info.param.name); });

struct StartCase {
    const char* name;
    std::function<QString(const fs::path& folder)> executable;
    bool starts;
};

void PrintTo(const StartCase& c, std::ostream* out)
{
    *out << c.name;
}

class RealProgramStart : public ::testing::TestWithParam<StartCase> {
protected:
    TempDir folder;
};

TEST_P(RealProgramStart, StartsOnlyAProgramThatCanRun)
{
    const QString executable = GetParam().executable(folder.path());
    EXPECT_EQ(QtProgramStarter().start(executable), GetParam().starts) << executable.toStdString();
}

QString in(const fs::path& folder, const char* name)
{
    return QString::fromStdString((folder / name).string());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RealProgramStart,
    ::testing::Values(StartCase{"a_program_that_runs",
                                [](const fs::path&) { return QStandardPaths::findExecutable("true"); }, true},
                      // Found by a search of PATH it would be, but that search is never made.
                      StartCase{"a_bare_name", [](const fs::path&) { return QStringLiteral("true"); }, false},
                      StartCase{"missing", [](const fs::path& f) { return in(f, "Tandrel"); }, false},
                      StartCase{"a_folder",
                                [](const fs::path& f) { return QString::fromStdString(f.string()); }, false},
                      StartCase{"a_file_nobody_may_run",
                                [](const fs::path& f) {
                                    writeFile(f / "Tandrel", "#!/bin/sh\n");
                                    fs::permissions(f / "Tandrel",
                                                    fs::perms::owner_read | fs::perms::owner_write);
                                    return in(f, "Tandrel");
                                },
                                false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tandrel::testing
