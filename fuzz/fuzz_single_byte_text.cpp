// SPDX-License-Identifier: MIT
// Any bytes a help topic file may hold: the decoding never crashes, always gives valid
// UTF-8 with one character for each byte, keeps ASCII and Latin-1 as they are, and
// never gives two bytes the same character, so that nothing read is lost.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string_view>

#include "runtime/single_byte_text.h"

namespace {

// The next code point of strict UTF-8 at `at`, or -1: a stray continuation byte, a
// sequence cut short, an overlong form, a surrogate or a value beyond U+10FFFF.
long nextCodePoint(std::string_view text, std::size_t& at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned lead = byte(at);
    const std::size_t length = lead < 0x80                    ? 1
                               : lead >= 0xC2 && lead <= 0xDF ? 2
                               : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                              : 0;
    if (length == 0 || at + length > text.size())
        return -1;
    long code = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return -1;
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    constexpr long kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
        return -1;
    at += length;
    return code;
}

// What each byte has decoded to so far, over all inputs, and the other way round.
std::array<long, 256> characterOf = [] {
    std::array<long, 256> none{};
    none.fill(-1);
    return none;
}();
std::map<long, unsigned> byteOf;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string text = tandrel::windows1252ToUtf8(bytes);
    std::size_t at = 0;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (at >= text.size())
            std::abort();  // fewer characters than bytes
        const long code = nextCodePoint(text, at);
        if (code < 0)
            std::abort();
        // ASCII and Latin-1 are themselves; 0x80 to 0x9F are the code page's own
        // characters, or the C1 control of the same number where it has none.
        const bool control = byte >= 0x80 && byte <= 0x9F;
        if (code != byte && !(control && code >= 0x100))
            std::abort();
        if (characterOf[byte] == -1) {
            characterOf[byte] = code;
            if (!byteOf.emplace(code, byte).second)
                std::abort();  // two bytes, one character
        } else if (characterOf[byte] != code) {
            std::abort();  // the same byte decoded two ways
        }
    }
    if (at != text.size())
        std::abort();  // more characters than bytes
    return 0;
}
