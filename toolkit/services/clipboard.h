// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace tandrel {

// The system clipboard, for plain text.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    // Puts `text` on the clipboard in place of what was there; false when that failed.
    virtual bool setText(const QString& text) = 0;
};

class QtClipboard final : public Clipboard {
public:
    bool setText(const QString& text) override;
};

}  // namespace tandrel
