// SPDX-License-Identifier: MIT
#include "button_accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeySequence>
#include <QPushButton>

#include "toolkit/application/accessible_tree.h"

namespace tandrel {

namespace {

// Gives push buttons without a menu an accessible interface of their own. Once the factory below
// is installed, the toolkit asks it for an object's interface; a null answer leaves the object to
// other factories. The interface holds no copy of the button's state: each query reads the button
// afresh, and what it does not answer itself falls to QAccessibleWidget. Press and Toggle both end
// in the same click().
class ButtonAccessible final : public QAccessibleWidget {
public:
    explicit ButtonAccessible(QPushButton* button) : QAccessibleWidget(button)
    {
        addControllingSignal(button->isCheckable() ? QStringLiteral("toggled(bool)")
                                                   : QStringLiteral("clicked()"));
    }

    // Asked at every call: a button may become a toggle after it was first read.
    QAccessible::Role role() const override
    {
        return button().isCheckable() ? QAccessible::CheckBox : QAccessible::Button;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = button().isCheckable();
        state.checked = button().isChecked();
        state.pressed = button().isDown();
        state.defaultButton = button().isDefault();
        return state;
    }

    QString text(QAccessible::Text kind) const override
    {
        QString text;
        if (kind == QAccessible::Name) {
            text = widget()->accessibleName();
            if (text.isEmpty())
                text = withoutAccessKeyMarks(button().text());
        } else if (kind == QAccessible::Accelerator) {
            // With "&Save" as caption this gives Alt+S; a caption without a mnemonic gives an
            // empty key, and the base class answers below.
            const QKeySequence key =
                button().isDefault() ? QKeySequence(Qt::Key_Enter) : QKeySequence::mnemonic(button().text());
            text = key.toString(QKeySequence::NativeText);
        }
        return text.isEmpty() ? QAccessibleWidget::text(kind) : text;
    }

    QStringList actionNames() const override
    {
        QStringList names;
        if (widget()->isEnabled()) {
            // A disabled button offers neither action; a checkable one lists Toggle ahead of
            // Press.
            if (button().isCheckable())
                names << toggleAction();
            names << pressAction();
        }
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& name) override
    {
        if (name == toggleAction() || name == pressAction()) {
            // The click comes once the press has been answered.
            QPushButton& pressed = button();
            // The reference stays valid: the call is posted to the button itself, so a button
            // destroyed first takes the waiting click with it. On a checkable button click() also
            // flips the state, which serves Toggle.
            actOnceAnswered(pressed, [&pressed] { pressed.click(); });
            return;
        }
        QAccessibleWidget::doAction(name);
    }

    QStringList keyBindingsForAction(const QString& name) const override
    {
        if (name == pressAction() && !button().shortcut().isEmpty())
            return {button().shortcut().toString(QKeySequence::NativeText)};
        return QAccessibleWidget::keyBindingsForAction(name);
    }

private:
    // The cast holds because the constructor accepts nothing but a QPushButton.
    QPushButton& button() const { return *static_cast<QPushButton*>(widget()); }
};

// The class name goes unused: the cast also accepts subclasses of QPushButton, already when asked
// under their own class name.
QAccessibleInterface* buttonAccessible(const QString&, QObject* object)
{
    // A button with a menu keeps the toolkit's own, whose Press opens the menu.
    auto* button = qobject_cast<QPushButton*>(object);
    return button && button->menu() == nullptr ? new ButtonAccessible(button) : nullptr;
}

}  // namespace

void installButtonAccessibility()
{
    [[maybe_unused]] static const bool installed = [] {
        QAccessible::installFactory(buttonAccessible);
        return true;
    }();
}

}  // namespace tandrel
