// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <string>

namespace tandrel {

// An argument's bytes as text, without losing one: UTF-8 as it is, and each byte that is
// no part of valid UTF-8 (a name in Latin-1, say) as a character of its own from U+DC80 to
// U+DCFF, which no valid text holds. So a file name given as an argument comes back as
// its very bytes, and never as another file's name.
QString argumentText(const std::string& bytes);

// The bytes of an argument read by argumentText.
std::string argumentBytes(const QString& text);

// The byte a character of argumentText's stands for, where it is one that stands for a
// byte (U+DC80 to U+DCFF); nothing for any other.
std::optional<unsigned char> escapedByte(char16_t unit);

// The program's arguments, read by argumentText.
QStringList argumentsOf(int argc, char* argv[]);

}  // namespace tandrel
