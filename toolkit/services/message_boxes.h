// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace tandrel {

// The buttons a message box offers; the first one is the default.
enum class MessageBoxButtons { Ok, YesNo };

// The picture beside the prompt.
enum class MessageBoxIcon { None, Critical, Question, Information };

// How a message box looks: a button set and an icon.
struct MessageBoxStyle {
    MessageBoxButtons buttons = MessageBoxButtons::Ok;
    MessageBoxIcon icon = MessageBoxIcon::None;

    friend bool operator==(const MessageBoxStyle&, const MessageBoxStyle&) = default;
};

// The button the user closed a message box with.
enum class MessageBoxAnswer { Ok, Yes, No };

// Modal message boxes. An LF in the prompt starts a new line; the first button is the
// default; an empty title shows the program's title "Tandrel".
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    virtual MessageBoxAnswer show(const QString& prompt, MessageBoxStyle style,
                                  const QString& title = {}) = 0;
};

class QtMessageBoxes final : public MessageBoxes {
public:
    MessageBoxAnswer show(const QString& prompt, MessageBoxStyle style, const QString& title) override;
};

inline const QString kProgramTitle = QStringLiteral("Tandrel");

}  // namespace tandrel
