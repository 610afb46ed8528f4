// SPDX-License-Identifier: MIT
// The convergence table and its picture, as a teacher's script gets them from the
// program: the values of the plain in-order loop, and a picture file that is whole or
// not there at all.
#include <bit>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <utility>

#include "tests/programs/program_process.h"
#include "tests/support/in_order_sums.h"
#include "tests/support/text_lines.h"

namespace tandrel::testing {
namespace {

namespace fs = std::filesystem;

// The big-endian number of four bytes at `at`.
std::uint32_t bigEndianAt(const std::string& bytes, std::size_t at)
{
    std::uint32_t number = 0;
    // Without the cast, a byte of 0x80 or more could turn negative where char is signed and set
    // the upper bits of the number. The bytes 00 00 04 B0 give 0x4B0, which is 1200. The four
    // bytes must exist: the caller checks the size first.
    for (std::size_t i = at; i < at + 4; ++i)
        number = number << 8 | static_cast<unsigned char>(bytes[i]);
    return number;
}

TEST(Convergence, EveryRowIsThePlainInOrderLoopsValueReadBackExactly)
{
    ProgramProcess program("Tandrel");
    ASSERT_TRUE(program.run({"--convergence", "123457", "--csv"}));
    EXPECT_EQ(program.process().exitCode(), 0);
    EXPECT_EQ(program.errors(), "");
    std::vector<std::string> rows = linesOf(program.output());
    ASSERT_EQ(rows.size(), 1u + 6 + 2);
    const std::int64_t counts[] = {10, 100, 1000, 10000, 100000, 123457};
    const std::vector<double> sums = inOrderSums(counts);
    for (std::size_t row = 1; row <= std::size(counts); ++row) {
        const std::string head = "leibniz," + std::to_string(counts[row - 1]) + ",";
        ASSERT_EQ(rows[row].rfind(head, 0), 0u) << rows[row];
        EXPECT_EQ(std::strtod(rows[row].c_str() + head.size(), nullptr), 4 * sums[row - 1]) << rows[row];
    }
    EXPECT_EQ(rows[7].rfind("22/7,,3.1428571428571428,", 0), 0u) << rows[7];
    EXPECT_EQ(rows[8].rfind("223/71,,3.140845070422535,", 0), 0u) << rows[8];
}

TEST(Convergence, TheTableOfTenBillionTermsShowsTheirInOrderSums)
{
    ProgramProcess program("Tandrel");
    ASSERT_TRUE(program.run({"--convergence", "1e10", "--csv"}));
    EXPECT_EQ(program.process().exitCode(), 0);
    const std::vector<std::string> rows = linesOf(program.output());
    ASSERT_EQ(rows.size(), 1u + 10 + 2);
    for (const auto& [row, count] : {std::pair{9, 1'000'000'000LL}, std::pair{10, 10'000'000'000LL}}) {
        const std::string head = "leibniz," + std::to_string(count) + ",";
        ASSERT_EQ(rows[row].rfind(head, 0), 0u) << rows[row];
        EXPECT_EQ(std::strtod(rows[row].c_str() + head.size(), nullptr), 4 * farInOrderSum(count))
            << rows[row];
    }
}

// The approximation of the last Leibniz row of `--convergence N --csv`, that of N terms,
// read back.
double csvApproximationOf(const std::string& count)
{
    ProgramProcess program("Tandrel");
    EXPECT_TRUE(program.run({"--convergence", QString::fromStdString(count), "--csv"}));
    EXPECT_EQ(program.process().exitCode(), 0) << program.errors();
    const std::string head = "leibniz," + count + ",";
    for (const std::string& row : linesOf(program.output()))
        if (row.rfind(head, 0) == 0)
            return std::strtod(row.c_str() + head.size(), nullptr);
    ADD_FAILURE() << "no row for " << count;
    return 0;
}

// Past 2^52 each step moves the sum by one unit, up and down in turn, up to 2^53 - 1; at
// 2^53 and 2^53 + 1 it goes to the even one of two, and from there on it stays. 4 x S_k
// has the units of S_k for its last bits, and the 17 digits tell each unit apart.
TEST(Convergence, IsExactOnBothSidesOfTwoToThe52AndOfTheHalfUnits)
{
    const double atTwoTo52 = csvApproximationOf("4503599627370496");
    const double oneUnitUp = std::nextafter(atTwoTo52, 4.0);
    for (const auto& [count, value] :
         {std::pair{"4503599627370495", oneUnitUp}, std::pair{"4503599627370497", oneUnitUp},
          std::pair{"4503599627370498", atTwoTo52}, std::pair{"9007199254740990", atTwoTo52},
          std::pair{"9007199254740991", oneUnitUp}})
        EXPECT_EQ(csvApproximationOf(count), value) << count;
    const double settled = csvApproximationOf("9007199254740992");
    EXPECT_EQ(std::bit_cast<std::uint64_t>(settled) % 2, 0u) << "an even number of units";
    EXPECT_TRUE(settled == atTwoTo52 || settled == oneUnitUp);
    // 2^53 + 2, the first count past both that a double holds.
    for (const char* count :
         {"9007199254740994", "10000000000000000", "100000000000000000", "2305843009213693952"})
        EXPECT_EQ(csvApproximationOf(count), settled) << count;
}

// What a picture file must start with.
struct PictureCase {
    const char* name;
    const char* fileName;
    // Gets the whole content of the file. It returns void, which the ASSERT macros need, and a
    // failed one leaves only the check itself.
    std::function<void(const std::string& bytes)> check;
};

// GoogleTest finds this by argument-dependent lookup and shows the name in its messages instead of
// the bytes of the struct.
void PrintTo(const PictureCase& c, std::ostream* out)
{
    *out << c.name;
}

class ConvergencePictures : public ::testing::TestWithParam<PictureCase> {};

TEST_P(ConvergencePictures, AreWrittenWholeForTheLargestCountWithoutADisplay)
{
    ProgramProcess program("Tandrel");
    TempDir folder;
    const fs::path path = folder.path() / GetParam().fileName;
    ASSERT_TRUE(program.run(
        {"--convergence", "2305843009213693952", "--plot", QString::fromStdString(path.string())}));
    EXPECT_EQ(program.process().exitCode(), 0);
    EXPECT_EQ(program.errors(), "Tandrel: imagen guardada en " + fs::canonical(path).string() + "\n");
    EXPECT_NE(program.output().find("\n2305843009213693952  3,14159265358847  "), std::string::npos);
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{GetParam().fileName});
    GetParam().check(fileBytes(path));
}

INSTANTIATE_TEST_SUITE_P(Formats, ConvergencePictures,
                         ::testing::Values(PictureCase{"png", "chart.png",
                                                       [](const std::string& bytes) {
                                                           // The height ends at byte 23, so this guards both
                                                           // reads below.
                                                           ASSERT_GT(bytes.size(), 24u);
                                                           EXPECT_EQ(bytes.substr(0, 8), "\x89PNG\r\n\x1a\n");
                                                           // A PNG has its 8-byte signature, then the length
                                                           // and type of the IHDR chunk, 4 bytes each, which
                                                           // puts the width at 16 and the height at 20.
                                                           EXPECT_EQ(bigEndianAt(bytes, 16), 1200u)
                                                               << "width";
                                                           EXPECT_EQ(bigEndianAt(bytes, 20), 750u)
                                                               << "height";
                                                       }},
                                           PictureCase{"svg", "chart.SVG",
                                                       [](const std::string& bytes) {
                                                           EXPECT_EQ(bytes.rfind("<?xml", 0), 0u);
                                                           EXPECT_NE(bytes.find("viewBox=\"0 0 1200 750\""),
                                                                     std::string::npos);
                                                           // The closing tag shows that the end of the document
                                                           // was written too.
                                                           EXPECT_NE(bytes.find("</svg>"), std::string::npos);
                                                       }}),
                         [](const auto& info) { return std::string(info.param.name); });

// What may stand at the picture's path, and what the program makes of it.
struct PlaceCase {
    const char* name;
    // Of the picture, in a folder of its own.
    const char* path;
    std::function<void(const fs::path& picture, const fs::path& elsewhere)> make;
    int status;
    // Whether the program is run as the ordinary user, whom permissions stop.
    bool asOrdinaryUser = false;
    // What must hold of the path afterwards.
    std::function<void(const fs::path& picture)> after = {};
};

void PrintTo(const PlaceCase& c, std::ostream* out)
{
    *out << c.name;
}

class PicturePlaces : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PicturePlaces, TakeTheWholePictureOrKeepWhatTheyHeld)
{
    ProgramProcess program("Tandrel");
    if (GetParam().asOrdinaryUser) {
        ASSERT_TRUE(program.asOrdinaryUser());
    }
    TempDir folder;
    TempDir elsewhere;
    const fs::path target = elsewhere.path() / "someone's file";
    writeFile(target, "not a picture");
    const fs::path picture = folder.path() / GetParam().path;
    GetParam().make(picture, target);
    if (IsSkipped() || HasFatalFailure())
        return;
    const std::vector<std::string> before = namesIn(folder.path());
    ASSERT_TRUE(program.run({"--convergence", "1000", "--plot", QString::fromStdString(picture.string())}));
    EXPECT_EQ(program.process().exitCode(), GetParam().status);
    EXPECT_EQ(fileBytes(target), "not a picture") << "nothing behind a link is touched";
    EXPECT_EQ(namesIn(elsewhere.path()), std::vector<std::string>{"someone's file"});
    if (GetParam().status == 0) {
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(picture)));
        EXPECT_EQ(fileBytes(picture).substr(0, 4), "\x89PNG");
        EXPECT_EQ(program.errors(), "Tandrel: imagen guardada en " + fs::canonical(picture).string() + "\n");
    } else {
        const std::string errors = program.errors();
        EXPECT_EQ(
            errors.rfind("Tandrel: no se ha podido guardar la imagen en «" + picture.string() + "»: ", 0), 0u)
            << errors;
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
        EXPECT_EQ(namesIn(folder.path()), before) << "nothing left beside it";
    }
    // The table is printed all the same.
    EXPECT_EQ(program.output().rfind("Serie de Leibniz", 0), 0u);
    if (GetParam().after)
        GetParam().after(picture);
}

// The longest name a folder takes: the hidden file beside it has to fit too.
const std::string kLongestName = std::string(251, 'a') + ".png";

INSTANTIATE_TEST_SUITE_P(
    Cases, PicturePlaces,
    ::testing::Values(
        PlaceCase{"nothing", "chart.png", [](const fs::path&, const fs::path&) {}, 0},
        PlaceCase{"an_earlier_picture", "chart.png",
                  [](const fs::path& picture, const fs::path&) { writeFile(picture, "old"); }, 0},
        PlaceCase{
            "a_link_to_a_file", "chart.png",
            [](const fs::path& picture, const fs::path& target) { fs::create_symlink(target, picture); }, 0},
        PlaceCase{"a_folder", "chart.png",
                  [](const fs::path& picture, const fs::path&) { fs::create_directory(picture); }, 1},
        PlaceCase{"a_missing_folder", "missing/chart.png", [](const fs::path&, const fs::path&) {}, 1},
        PlaceCase{"a_name_of_255_bytes", kLongestName.c_str(), [](const fs::path&, const fs::path&) {}, 0},
        PlaceCase{
            "a_named_pipe", "chart.png",
            [](const fs::path& picture, const fs::path&) { ASSERT_EQ(::mkfifo(picture.c_str(), 0600), 0); },
            1, false, [](const fs::path& picture) { EXPECT_TRUE(fs::is_fifo(fs::symlink_status(picture))); }},
        PlaceCase{
            "a_device", "chart.png",
            [](const fs::path& picture, const fs::path&) {
                if (::mknod(picture.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
                    GTEST_SKIP() << "only the superuser makes devices";
            },
            1, false,
            [](const fs::path& picture) { EXPECT_TRUE(fs::is_character_file(fs::symlink_status(picture))); }},
        PlaceCase{
            "an_earlier_picture_only_its_owner_reads", "chart.png",
            [](const fs::path& picture, const fs::path&) {
                writeFile(picture, "old");
                fs::permissions(picture, fs::perms(0600));
                if (::geteuid() == 0) {
                    ASSERT_EQ(::chown(picture.c_str(), 65534, 65534), 0);
                }
            },
            0, false,
            [](const fs::path& picture) {
                EXPECT_EQ(fs::status(picture).permissions(), fs::perms(0600));
                struct stat status {};
                ASSERT_EQ(::stat(picture.c_str(), &status), 0);
                if (::geteuid() == 0) {
                    EXPECT_EQ(std::make_pair(status.st_uid, status.st_gid), std::make_pair(65534u, 65534u))
                        << "the superuser leaves the file to its owner";
                }
            }},
        PlaceCase{"a_folder_it_may_not_write_in", "chart.png",
                  [](const fs::path& picture, const fs::path&) {
                      // The user's own folder, which the user may not write in.
                      ASSERT_TRUE(handToOrdinaryUser(picture.parent_path()));
                      fs::permissions(picture.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
                  },
                  1, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A file name is its bytes: one that is no UTF-8 (café.png in Latin-1) is written under
// those very bytes, never under the name its decoding with replacement characters gives
// (caf\xef\xbf\xbd.png), which another file may have.
TEST(Convergence, APictureIsSavedUnderTheBytesOfItsName)
{
    ProgramProcess program("Tandrel");
    const fs::path latin1 = program.drives.path() / "caf\xe9.png";
    const fs::path replaced = program.drives.path() / "caf\xef\xbf\xbd.png";
    writeFile(replaced, "someone else's file");
    program.startShell("\"$0\" --convergence 10 --plot $'caf\\xe9.png'");
    ASSERT_TRUE(program.process().waitForFinished(60000));
    EXPECT_EQ(program.process().exitCode(), 0);
    EXPECT_EQ(fileBytes(replaced), "someone else's file");
    EXPECT_EQ(fileBytes(latin1).substr(0, 4), "\x89PNG");
    EXPECT_EQ(program.errors(), "Tandrel: imagen guardada en " + fs::canonical(program.drives.path()).string()
                                    + "/caf\\xe9.png\n")
        << "the byte shown for what it is";
}

// A signal to end while the picture is saved, at a point that a held file call makes sure
// of: status 1, the earlier picture kept, nothing left beside it; the table is out
// already.
struct PictureSignalCase {
    const char* name;
    // The call the program waits at for the signal, and on which file.
    const char* heldCall;
    const char* heldName;
    int signal;
};

void PrintTo(const PictureSignalCase& c, std::ostream* out)
{
    *out << c.name;
}

class PictureSignals : public ::testing::TestWithParam<PictureSignalCase> {};

TEST_P(PictureSignals, KeepTheEarlierPictureAndEndWithStatusOne)
{
    const PictureSignalCase& c = GetParam();
    ProgramProcess program("Tandrel");
    const TempDir marks;
    const fs::path held = marks.path() / "held";
    program.preload(TANDREL_HELD_FILE_CALL);
    program.set("TANDREL_HELD_CALL", c.heldCall);
    program.set("TANDREL_HELD_NAME", c.heldName);
    program.set("TANDREL_HELD_MARK", held.string());
    const fs::path picture = program.drives.path() / "chart.png";
    writeFile(picture, "the earlier picture");
    program.start({"--convergence", "100000", "--plot", "chart.png"});
    while (!fs::exists(held))
        ASSERT_FALSE(program.process().waitForFinished(10))
            << "ended before the held call: " << program.errors();
    ASSERT_TRUE(program.endBy(c.signal, std::chrono::milliseconds(30000))) << "the run stops at once";
    EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.process().exitCode(), 1);
    EXPECT_EQ(program.errors(), "Tandrel: cálculo interrumpido; «chart.png» queda como estaba\n");
    EXPECT_EQ(fileBytes(picture), "the earlier picture");
    EXPECT_EQ(program.output().rfind("Serie de Leibniz", 0), 0u);
    EXPECT_EQ(namesIn(program.drives.path()), std::vector<std::string>{"chart.png"})
        << "no hidden file is left";
}

// The picture's hidden file takes its bytes at once, then is synced.
INSTANTIATE_TEST_SUITE_P(
    Cases, PictureSignals,
    ::testing::Values(PictureSignalCase{"term_as_it_is_written", "write 1", ".chart.png.", SIGTERM},
                      PictureSignalCase{"hang_up_as_it_is_written", "write 1", ".chart.png.", SIGHUP},
                      PictureSignalCase{"interrupt_as_it_is_written", "write 1", ".chart.png.", SIGINT},
                      PictureSignalCase{"term_as_it_is_synced", "fsync 1", ".chart.png.", SIGTERM}),
    [](const auto& info) { return std::string(info.param.name); });

// The powers of ten are marked with a dot each (and the legend shows one): a curve of a
// single point, as for k = 2, is no such dot.
TEST(Convergence, OnlyThePowersOfTenAreMarkedWithADot)
{
    const std::pair<const char*, long> counts[] = {{"1", 1}, {"2", 1}, {"3", 1}, {"10", 2}, {"1000", 4}};
    for (const auto& [count, dots] : counts) {
        SCOPED_TRACE(count);
        ProgramProcess program("Tandrel");
        const fs::path picture = program.drives.path() / "chart.svg";
        ASSERT_TRUE(
            program.run({"--convergence", count, "--plot", QString::fromStdString(picture.string())}));
        ASSERT_EQ(program.process().exitCode(), 0);
        const std::string svg = fileBytes(picture);
        long drawn = 0;
        for (std::size_t at = svg.find("<circle"); at != std::string::npos; at = svg.find("<circle", at + 1))
            ++drawn;
        EXPECT_EQ(drawn, dots);
    }
}

}  // namespace
}  // namespace tandrel::testing
