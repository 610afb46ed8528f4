// SPDX-License-Identifier: MIT
#include "arguments.h"

namespace tandrel {
namespace {

// A byte b that is no part of valid UTF-8 (0x80 to 0xFF) is the character kEscapes + b.
constexpr char16_t kEscapes = 0xDC00;

// The length of the valid UTF-8 sequence at `at` (no overlong form, no surrogate, nothing
// past U+10FFFF), and its code point; 0 where none starts there.
int validSequence(const std::string& bytes, std::size_t at, char32_t& codePoint)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    int length = 0;
    char32_t least = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
        least = 0x10000;
    } else {
        return 0;
    }
    if (at + static_cast<std::size_t>(length) > bytes.size())
        return 0;
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(at + static_cast<std::size_t>(i));
        if ((next & 0xC0) != 0x80)
            return 0;
        codePoint = codePoint << 6 | (next & 0x3F);
    }
    if (codePoint < least || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 0;
    return length;
}

}  // namespace

QString argumentText(const std::string& bytes)
{
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (std::size_t at = 0; at < bytes.size();) {
        char32_t codePoint = 0;
        if (const int length = validSequence(bytes, at, codePoint); length > 0) {
            text += QString::fromUcs4(&codePoint, 1);
            at += static_cast<std::size_t>(length);
        } else {
            text += QChar(static_cast<char16_t>(kEscapes + static_cast<unsigned char>(bytes[at])));
            ++at;
        }
    }
    return text;
}

std::optional<unsigned char> escapedByte(char16_t unit)
{
    if (unit < kEscapes + 0x80 || unit > kEscapes + 0xFF)
        return std::nullopt;
    return static_cast<unsigned char>(unit - kEscapes);
}

std::string argumentBytes(const QString& text)
{
    std::string bytes;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const char16_t unit = text[at].unicode();
        if (const std::optional<unsigned char> escaped = escapedByte(unit)) {
            bytes += static_cast<char>(*escaped);
            continue;
        }
        // A character of one unit or a pair; what is left of a pair cut in two is no text.
        qsizetype length = 1;
        if (QChar::isHighSurrogate(unit) && at + 1 < text.size() && text[at + 1].isLowSurrogate())
            length = 2;
        bytes += text.mid(at, length).toStdString();
        at += length - 1;
    }
    return bytes;
}

QStringList argumentsOf(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << argumentText(argv[i]);
    return arguments;
}

}  // namespace tandrel
