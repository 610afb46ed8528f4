// SPDX-License-Identifier: MIT
#pragma once

#include <QPlainTextEdit>

namespace tandrel {

// A multi-line text box that Tab and Shift+Tab leave, as Ctrl+Tab and Ctrl+Shift+Tab do
// in the text boxes of the desktop's other programs, and that assistive technology reads
// as it is shown. The toolkit
// hands its text to AT-SPI as it holds it, and the bus carries no NUL character: a text
// with one was read only up to it, while the box shows a box for it and the rest of the
// text after it. Here every NUL is read as the replacement character U+FFFD, one for
// one, so that offsets, lines and the caret stay where the box has them; the box itself,
// and what is copied from it, keep every character as it is.
class PlainTextBox : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit PlainTextBox(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace tandrel
