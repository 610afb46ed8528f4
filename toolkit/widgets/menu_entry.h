// SPDX-License-Identifier: MIT
#pragma once

#include <QFrame>
#include <QLabel>

namespace tandrel {

// A panel of entries that stands for a menu: assistive technology reads it as one.
class MenuPanel : public QFrame {
    Q_OBJECT

public:
    explicit MenuPanel(QWidget* parent = nullptr);
};

// An entry of a menu panel: a label that the mouse and the keyboard choose alike. The
// mouse points at it by moving over it and chooses it by a click; the keyboard moves to
// it (Tab, or Up and Down between the entries of its panel) and chooses it by Return or
// Space, and Escape dismisses the menu. Assistive technology reads it as a menu item,
// whose Press chooses it.
class MenuEntry : public QLabel {
    Q_OBJECT

public:
    explicit MenuEntry(QWidget* parent = nullptr);

signals:
    // The mouse has moved over it, or the keyboard to it.
    void pointedAt();
    void chosen();
    // Escape: the menu is to close.
    void dismissed();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void moveToNeighbour(int step);
};

}  // namespace tandrel
