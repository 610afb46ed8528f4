// SPDX-License-Identifier: MIT
#include "context_menu_keys.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QWidget>

namespace tandrel {
namespace {

// An event filter on the application object sees key presses before their receivers do and turns
// F10 with Shift alone into a keyboard context menu event for the widget about to get the key. The
// installer makes the filter a child of the application, which thus owns and deletes it. Other
// events pass through untouched.
class ShiftF10 final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_F10 || key->modifiers() != Qt::ShiftModifier)
            return false;
        auto* control = static_cast<QWidget*>(watched);
        if (control->contextMenuPolicy() == Qt::NoContextMenu
            || control->contextMenuPolicy() == Qt::PreventContextMenu)
            return false;
        // Where the Menu key opens it: at the caret, or amid the control.
        const QRect caret = control->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const QPoint at = caret.isValid() ? caret.center() : control->rect().center();
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, control->mapToGlobal(at));
        // Sent synchronously, so the event on the stack outlives its handling. Returning true then
        // keeps the key press itself from the control.
        QCoreApplication::sendEvent(control, &menu);
        return true;
    }
};

}  // namespace

void openContextMenusWithShiftF10()
{
    [[maybe_unused]] static const bool installed = [] {
        qApp->installEventFilter(new ShiftF10(qApp));
        return true;
    }();
}

}  // namespace tandrel
