// SPDX-License-Identifier: MIT
#include "menu_entry.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QKeyEvent>
#include <QMouseEvent>

#include "toolkit/application/accessible_tree.h"
#include "toolkit/widgets/accessible_interface.h"

namespace tandrel {
namespace {

// Makes labels act as menu entries for the mouse, the keyboard and assistive technology. All three
// ways end in the same signals: pointedAt when the mouse moves over an entry or the focus reaches
// it, chosen on a click, a key or the accessible press, and dismissed on Escape. Nothing here
// closes the menu or lights an entry up; that is left to whoever receives the signals.
class MenuEntryAccessible final : public QAccessibleWidget {
public:
    explicit MenuEntryAccessible(MenuEntry* entry) : QAccessibleWidget(entry, QAccessible::MenuItem) {}

    QString text(QAccessible::Text kind) const override
    {
        // An accessible name set on the widget wins over the label's text.
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return entry().text();
        return QAccessibleWidget::text(kind);
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (widget()->isEnabled())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString& name) override
    {
        if (name != pressAction()) {
            QAccessibleWidget::doAction(name);
            return;
        }
        // Chosen once the press has been answered: the choice asks a question.
        MenuEntry& pressed = entry();
        actOnceAnswered(pressed, [&pressed] { emit pressed.chosen(); });
    }

private:
    MenuEntry& entry() const { return *static_cast<MenuEntry*>(widget()); }
};

class MenuPanelAccessible final : public ContainerAccessible {
public:
    explicit MenuPanelAccessible(MenuPanel* panel) : ContainerAccessible(panel, QAccessible::PopupMenu) {}
};

}  // namespace

MenuPanel::MenuPanel(QWidget* parent) : QFrame(parent)
{
    readAccessiblyThrough<MenuPanel, MenuPanelAccessible>();
}

MenuEntry::MenuEntry(QWidget* parent) : QLabel(parent)
{
    readAccessiblyThrough<MenuEntry, MenuEntryAccessible>();
    // The entry under the mouse lights up without a button held down.
    setMouseTracking(true);
    // A label takes no focus by default, and without it neither Tab nor the keys below would reach
    // the entry.
    setFocusPolicy(Qt::StrongFocus);
}

void MenuEntry::mouseMoveEvent(QMouseEvent* event)
{
    emit pointedAt();
    QLabel::mouseMoveEvent(event);
}

void MenuEntry::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    // A press on the entry that is let go outside it chooses nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit chosen();
}

void MenuEntry::focusInEvent(QFocusEvent* event)
{
    QLabel::focusInEvent(event);
    emit pointedAt();
}

void MenuEntry::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        emit chosen();
        break;
    case Qt::Key_Escape:
        emit dismissed();
        break;
    case Qt::Key_Up:
        moveToNeighbour(-1);
        break;
    case Qt::Key_Down:
        moveToNeighbour(+1);
        break;
    default:
        QLabel::keyPressEvent(event);
        // Returns before the accept below, so that a key the menu has no use for can go on to the
        // parent.
        return;
    }
    event->accept();
}

void MenuEntry::moveToNeighbour(int step)
{
    // The entries of the same panel, from the last to the first and round again.
    QList<MenuEntry*> entries;
    // The order is that of the parent's child list, not of the places on the screen.
    for (QObject* sibling : parent()->children())
        if (auto* entry = qobject_cast<MenuEntry*>(sibling);
            entry && entry->isVisible() && entry->isEnabled())
            entries << entry;
    const auto here = entries.indexOf(this);
    if (here < 0)
        return;
    const auto count = entries.size();
    // Adding count keeps the index from going negative: of 3 entries, Up from 0 gives (-1 + 3) % 3
    // = 2, the last, and Down from 2 gives 0.
    entries[((here + step) % count + count) % count]->setFocus(Qt::OtherFocusReason);
}

}  // namespace tandrel
