// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <ostream>

// Failures show a text as text, not as a list of its UTF-16 units.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
