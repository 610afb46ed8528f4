// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>
#include <functional>

namespace tandrel {

// The windows' controls as assistive technology walks them. The toolkit reads a window
// of its own kind as a blank "filler" and a separator line as a "frame", the role of a
// window, and it lists every child, a control never shown included. Here every
// top-level window is read as a window, a frame, or a dialog while it is modal, named
// by its caption; frames and panels are read by their title; and what only decorates,
// or is never shown, is left out of the tree, the separator lines among them.

// A caption as read out: "&x" is x, "&&" is "&".
QString withoutAccessKeyMarks(const QString& caption);

// Runs `action`, an accessible action's effect on `control`, once the action has been
// answered: an effect may open a modal dialog, whose loop would hold the answer back
// until the dialog closed, and the screen reader waits for it. Each action runs once, in
// the order asked; one that comes to a control gone, disabled or behind a modal dialog
// by then is dropped, as a click of the pointer would be.
void actOnceAnswered(QWidget& control, std::function<void()> action);

// Leaves `control` out of the tree: a picture that only decorates, a control that is
// never shown and never clicked.
void leaveOutOfAccessibleTree(QWidget& control);
// The marked controls and every separator line.
bool isLeftOutOfAccessibleTree(const QWidget& control);

// A window, a frame or a panel with the controls a reader meets in it: its child
// widgets but those left out of the tree, and the menus it has open.
class ContainerAccessible : public QAccessibleWidget {
public:
    ContainerAccessible(QWidget* container, QAccessible::Role role);

    QAccessible::Role role() const override;
    QString text(QAccessible::Text kind) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

private:
    QWidgetList children() const;
};

// For the application's life; a second call does nothing.
void installAccessibleTree();

}  // namespace tandrel
