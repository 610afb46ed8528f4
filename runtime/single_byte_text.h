// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tandrel {

// Windows-1252 bytes as UTF-8. Every byte is a character: the five bytes the code page
// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the C1 controls of the same
// number, so that nothing read is ever lost.
std::string windows1252ToUtf8(std::string_view bytes);

enum class TextReadFailure {
    None,
    Missing,
    NotAFile,  // a folder, say
    Unreadable,  // no right to read it, or reading stopped short
    Empty,
    TooLarge,  // more than kLargestSingleByteText bytes: not read at all
};

// Six times the largest help topic, and small enough that reading, decoding and showing
// any text of this size in a text box takes a few hundredths of a second.
inline constexpr std::uintmax_t kLargestSingleByteText = std::uintmax_t{32} * 1024;

struct TextRead {
    TextReadFailure failure = TextReadFailure::None;
    std::string text;  // UTF-8; empty unless the read worked
    std::filesystem::path path;  // what was read; empty when the file was found nowhere
    std::uintmax_t size = 0;  // the file's size in bytes, once it was found to be a file

    bool ok() const { return failure == TextReadFailure::None; }
};

// Reads a whole single-byte text file, Windows-1252, without creating it. Line breaks
// stay as they are in the file. The size is checked before anything is read.
TextRead readSingleByteText(const std::filesystem::path& path);

// Reads files by bare name from a list of folders: the first folder that holds an entry
// of that name decides, so a broken file there is reported rather than passed over. An
// empty folder stands for the current directory as it is at the time of the read.
class TextFileReader {
public:
    explicit TextFileReader(std::vector<std::filesystem::path> folders);

    TextRead read(std::string_view name) const;
    const std::vector<std::filesystem::path>& folders() const { return folders_; }

private:
    std::vector<std::filesystem::path> folders_;
};

}  // namespace tandrel
