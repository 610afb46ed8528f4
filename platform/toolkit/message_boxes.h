// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace tandrel {

// Styles add up: a button set plus an icon, as in MbYesNo | MbQuestion.
enum MessageBoxStyle : int {
    MbOk = 0,
    MbYesNo = 4,
    MbCritical = 16,
    MbQuestion = 32,
    MbInformation = 64,
};

enum MessageBoxAnswer : int {
    MbAnswerOk = 1,
    MbAnswerYes = 6,
    MbAnswerNo = 7,
};

// Modal message boxes. An LF in the prompt starts a new line; the first button is the
// default; an empty title shows the program's title "Tandrel".
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    virtual int show(const QString& prompt, int style, const QString& title = {}) = 0;
};

class QtMessageBoxes final : public MessageBoxes {
public:
    int show(const QString& prompt, int style, const QString& title) override;
};

inline const QString kProgramTitle = QStringLiteral("Tandrel");

}  // namespace tandrel
