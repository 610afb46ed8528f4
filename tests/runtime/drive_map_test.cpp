// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include "runtime/drive_map.h"
#include "tests/support/environment_variable.h"

namespace tandrel {
namespace {

namespace fs = std::filesystem;
using testing::ScopedEnvironmentVariable;

// Where the account's home puts the drives; a home that is no absolute path is none.
fs::path accountRoot()
{
    const passwd* entry = ::getpwuid(::getuid());
    if (entry && entry->pw_dir && entry->pw_dir[0] == '/')
        return fs::path(entry->pw_dir) / "Tandrel";
    return "~/Tandrel";
}

struct EnvironmentCase {
    const char* name;
    const char* drives;  // TANDREL_DRIVES, null for unset
    const char* home;  // HOME, null for unset
    fs::path root;
};

void PrintTo(const EnvironmentCase& c, std::ostream* out)
{
    *out << c.name;
}

class DriveMapFromTheEnvironment : public ::testing::TestWithParam<EnvironmentCase> {};

TEST_P(DriveMapFromTheEnvironment, PutsTheDrivesUnderADefinedFolder)
{
    const EnvironmentCase& c = GetParam();
    const ScopedEnvironmentVariable drives("TANDREL_DRIVES", c.drives);
    const ScopedEnvironmentVariable home("HOME", c.home);
    EXPECT_EQ(DriveMap::fromEnvironment().hostPath("C:\\tandrel1.txt"), c.root / "C" / "tandrel1.txt");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DriveMapFromTheEnvironment,
    ::testing::Values(EnvironmentCase{"drives_folder", "/srv/tandrel", "/home/ana", "/srv/tandrel"},
                      EnvironmentCase{"empty_drives_folder", "", "/home/ana", "/home/ana/Tandrel"},
                      EnvironmentCase{"home", nullptr, "/home/ana", "/home/ana/Tandrel"},
                      EnvironmentCase{"no_home", nullptr, nullptr, accountRoot()},
                      EnvironmentCase{"empty_home", nullptr, "", accountRoot()},
                      EnvironmentCase{"relative_home", nullptr, ".", accountRoot()},
                      // Kept to be named in messages; nothing is ever written under it.
                      EnvironmentCase{"relative_drives_folder", "drives", "/home/ana", "drives"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tandrel
