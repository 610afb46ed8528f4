// SPDX-License-Identifier: MIT
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

#include "runtime/single_byte_text.h"
#include "tests/support/ordinary_user.h"
#include "tests/support/temp_dir.h"

namespace tandrel {
namespace {

using testing::TempDir;
using testing::writeFile;

TEST(Windows1252Test, TheUpperControlRangeIsTheCodePagesOwn)
{
    // Written as the characters themselves, so that the table does not repeat the code.
    const char* const expected[32] = {
        "€",      "\u0081", "‚", "ƒ", "„", "…", "†", "‡", "ˆ", "‰", "Š", "‹", "Œ", "\u008D", "Ž", "\u008F",
        "\u0090", "‘",      "’", "“", "”", "•", "–", "—", "˜", "™", "š", "›", "œ", "\u009D", "ž", "Ÿ",
    };
    for (int byte = 0x80; byte <= 0x9F; ++byte) {
        SCOPED_TRACE(byte);
        EXPECT_EQ(windows1252ToUtf8(std::string(1, static_cast<char>(byte))), expected[byte - 0x80]);
    }
}

TEST(Windows1252Test, EveryOtherByteIsItsOwnCharacter)
{
    EXPECT_EQ(windows1252ToUtf8(std::string("a\0b\r\n\t\x7F", 7)), std::string("a\0b\r\n\t\x7F", 7));
    EXPECT_EQ(windows1252ToUtf8("\xA0\xA9\xAB\xBB\xBF\xC1\xD7\xE1\xF1\xFF"), "\u00A0©«»¿Á×áñÿ");
    EXPECT_EQ(windows1252ToUtf8("Se\xF1or \x93Pi\x94 \x96 3,14\x85"), "Señor “Pi” – 3,14…");
}

TEST(Windows1252Test, AFileOfSeveralMegabytesDecodesWhole)
{
    std::string block;
    for (int byte = 0; byte < 256; ++byte)
        block += static_cast<char>(byte);
    const std::string decodedBlock = windows1252ToUtf8(block);
    constexpr int kBlocks = 32 * 1024;  // 8 MB
    std::string bytes;
    std::string expected;
    for (int i = 0; i < kBlocks; ++i) {
        bytes += block;
        expected += decodedBlock;
    }
    EXPECT_EQ(windows1252ToUtf8(bytes), expected);
}

class SingleByteTextTest : public ::testing::Test {
protected:
    TempDir folder;
    std::filesystem::path at(const char* name) const { return folder.path() / name; }
};

TEST_F(SingleByteTextTest, ReadsTheWholeFileKeepingItsLineBreaks)
{
    writeFile(at("t.txt"), "Introducci\xF3n\r\n\r\n\x93Pi\x94\r\n");
    const TextRead read = readSingleByteText(at("t.txt"));
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.text, "Introducción\r\n\r\n“Pi”\r\n");
    EXPECT_EQ(read.path, at("t.txt"));
}

TEST_F(SingleByteTextTest, FailuresAreReportedAndLeaveNoText)
{
    writeFile(at("empty.txt"), "");
    std::filesystem::create_directory(at("folder.txt"));
    const std::pair<const char*, TextReadFailure> cases[] = {
        {"missing.txt", TextReadFailure::Missing},
        {"empty.txt", TextReadFailure::Empty},
        {"folder.txt", TextReadFailure::NotAFile},
    };
    for (const auto& [name, failure] : cases) {
        SCOPED_TRACE(name);
        const TextRead read = readSingleByteText(at(name));
        EXPECT_EQ(read.failure, failure);
        EXPECT_FALSE(read.ok());
        EXPECT_TRUE(read.text.empty());
    }
}

TEST_F(SingleByteTextTest, AFileUpToTheLargestSizeIsReadAndALargerOneIsNot)
{
    const std::string largest(kLargestSingleByteText, 'a');
    writeFile(at("largest.txt"), largest);
    writeFile(at("larger.txt"), largest + "a");
    const TextRead read = readSingleByteText(at("largest.txt"));
    EXPECT_TRUE(read.ok());
    EXPECT_EQ(read.text, largest);
    EXPECT_EQ(read.size, kLargestSingleByteText);

    const TextRead refused = readSingleByteText(at("larger.txt"));
    EXPECT_EQ(refused.failure, TextReadFailure::TooLarge);
    EXPECT_EQ(refused.size, kLargestSingleByteText + 1) << "the size is there for the message";
    EXPECT_EQ(refused.path, at("larger.txt"));
    EXPECT_TRUE(refused.text.empty());
}

TEST_F(SingleByteTextTest, AFileWithoutTheRightToReadItIsUnreadable)
{
    writeFile(at("locked.txt"), "texto");
    std::filesystem::permissions(at("locked.txt"), std::filesystem::perms::none);
    const testing::AsOrdinaryUser user;
    ASSERT_TRUE(user.active()) << "the user cannot be changed";
    EXPECT_EQ(readSingleByteText(at("locked.txt")).failure, TextReadFailure::Unreadable);
}

class TextFileReaderTest : public ::testing::Test {
protected:
    TempDir first;
    TempDir second;
    TextFileReader reader{{first.path(), second.path()}};
};

TEST_F(TextFileReaderTest, TheFirstFolderThatHasTheNameDecides)
{
    writeFile(second.path() / "both.txt", "second");
    writeFile(first.path() / "both.txt", "first");
    writeFile(second.path() / "later.txt", "second only");
    EXPECT_EQ(reader.read("both.txt").text, "first");
    EXPECT_EQ(reader.read("later.txt").text, "second only");
    EXPECT_EQ(reader.read("later.txt").path, second.path() / "later.txt");
}

TEST_F(TextFileReaderTest, ABrokenEntryInAnEarlierFolderIsReportedNotPassedOver)
{
    writeFile(first.path() / "empty.txt", "");
    writeFile(second.path() / "empty.txt", "full");
    std::filesystem::create_directory(first.path() / "folder.txt");
    writeFile(second.path() / "folder.txt", "full");
    EXPECT_EQ(reader.read("empty.txt").failure, TextReadFailure::Empty);
    EXPECT_EQ(reader.read("folder.txt").failure, TextReadFailure::NotAFile);
    EXPECT_EQ(reader.read("folder.txt").path, first.path() / "folder.txt");
}

TEST_F(TextFileReaderTest, ANameFoundNowhereIsMissing)
{
    const TextRead read = reader.read("nowhere.txt");
    EXPECT_EQ(read.failure, TextReadFailure::Missing);
    EXPECT_TRUE(read.path.empty());
}

TEST(TextFileReaderCurrentDirectoryTest, AnEmptyFolderIsTheCurrentDirectoryAtTheTimeOfTheRead)
{
    TempDir here;
    const std::filesystem::path before = std::filesystem::current_path();
    const TextFileReader reader(std::vector<std::filesystem::path>{{}});
    writeFile(here.path() / "t.txt", "aqu\xED");
    std::filesystem::current_path(here.path());
    const TextRead read = reader.read("t.txt");
    std::filesystem::current_path(before);
    EXPECT_EQ(read.text, "aquí");
}

}  // namespace
}  // namespace tandrel
