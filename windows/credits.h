// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// Who made the program and where to reach them: the About window and the earlier
// edition's About message show the same credits.
namespace tandrel::credits {

inline const QString kAuthorLine = QStringLiteral("El equipo de Tandrel");
inline const QString kWebsite = QStringLiteral("https://tandrel.example.org");
inline const QString kEmail = QStringLiteral("equipo@tandrel.example.org");

}  // namespace tandrel::credits
