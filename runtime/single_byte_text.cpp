// SPDX-License-Identifier: MIT
#include "single_byte_text.h"

#include <array>
#include <cstring>
#include <fstream>
#include <system_error>

namespace tandrel {
namespace {

// What 0x80 to 0x9F stand for; the rest of the upper half is Latin-1.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

// Each byte's UTF-8 form, padded to three bytes.
struct Utf8Form {
    std::array<char, 3> bytes;
    std::size_t length;
};

constexpr Utf8Form utf8Form(char16_t code)
{
    const auto byte = [](unsigned value) { return static_cast<char>(value); };
    if (code < 0x80)
        return {{byte(code), 0, 0}, 1};
    if (code < 0x800)
        return {{byte(0xC0 | (code >> 6)), byte(0x80 | (code & 0x3F)), 0}, 2};
    return {{byte(0xE0 | (code >> 12)), byte(0x80 | ((code >> 6) & 0x3F)), byte(0x80 | (code & 0x3F))}, 3};
}

constexpr std::array<Utf8Form, 256> kUtf8Forms = [] {
    std::array<Utf8Form, 256> forms{};
    for (unsigned value = 0; value < 256; ++value)
        forms[value] = utf8Form(value >= 0x80 && value <= 0x9F ? kHighControls[value - 0x80]
                                                               : static_cast<char16_t>(value));
    return forms;
}();

}  // namespace

std::string windows1252ToUtf8(std::string_view bytes)
{
    // Room for three bytes a character, filled in one pass and cut to what was used: a
    // file of several megabytes costs one allocation and never grows the string.
    std::string out(bytes.size() * 3, '\0');
    char* end = out.data();
    for (const char byte : bytes) {
        const Utf8Form& form = kUtf8Forms[static_cast<unsigned char>(byte)];
        std::memcpy(end, form.bytes.data(), form.bytes.size());
        end += form.length;
    }
    out.resize(static_cast<std::size_t>(end - out.data()));
    return out;
}

TextRead readSingleByteText(const std::filesystem::path& path)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found)
        return {TextReadFailure::Missing, {}, path};
    if (error)
        return {TextReadFailure::Unreadable, {}, path};
    if (!std::filesystem::is_regular_file(status))
        return {TextReadFailure::NotAFile, {}, path};

    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {TextReadFailure::Unreadable, {}, path};
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0)
        return {TextReadFailure::Unreadable, {}, path};
    const auto bytesInFile = static_cast<std::uintmax_t>(size);
    if (size == 0)
        return {TextReadFailure::Empty, {}, path, bytesInFile};
    // Before anything is allocated: a file may be larger than memory, or sparse.
    if (bytesInFile > kLargestSingleByteText)
        return {TextReadFailure::TooLarge, {}, path, bytesInFile};
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.seekg(0);
    if (!in.read(bytes.data(), size))
        return {TextReadFailure::Unreadable, {}, path, bytesInFile};
    return {TextReadFailure::None, windows1252ToUtf8(bytes), path, bytesInFile};
}

TextFileReader::TextFileReader(std::vector<std::filesystem::path> folders) : folders_(std::move(folders))
{
}

TextRead TextFileReader::read(std::string_view name) const
{
    for (const std::filesystem::path& folder : folders_) {
        const std::filesystem::path path = folder / name;
        std::error_code ignored;
        if (std::filesystem::symlink_status(path, ignored).type() != std::filesystem::file_type::not_found)
            return readSingleByteText(path);
    }
    return {TextReadFailure::Missing, {}, {}};
}

}  // namespace tandrel
