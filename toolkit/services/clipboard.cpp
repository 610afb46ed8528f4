// SPDX-License-Identifier: MIT
#include "clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace tandrel {

bool QtClipboard::setText(const QString& text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr)
        return false;
    clipboard->setText(text);
    // The toolkit reports no failure of its own: a clipboard that did not take the text
    // reads back something else.
    return clipboard->text() == text;
}

}  // namespace tandrel
