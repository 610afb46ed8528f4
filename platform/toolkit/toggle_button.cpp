// SPDX-License-Identifier: MIT
#include "toggle_button.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeySequence>

namespace tandrel {

namespace {

// The caption as read out: "&x" is x, "&&" is "&".
QString withoutAccessKeyMarks(const QString& caption)
{
    QString text;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        text += caption[i];
    }
    return text;
}

// What the toolkit says of a toggle button (its role, state and texts), with actions
// that click it.
class ToggleButtonAccessible final : public QAccessibleWidget {
public:
    explicit ToggleButtonAccessible(ToggleButton* button) : QAccessibleWidget(button, QAccessible::CheckBox)
    {
        addControllingSignal(QStringLiteral("toggled(bool)"));
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = button().isChecked();
        state.pressed = button().isDown();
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
            text = QKeySequence::mnemonic(button().text()).toString(QKeySequence::NativeText);
        }
        return text.isEmpty() ? QAccessibleWidget::text(kind) : text;
    }

    QStringList actionNames() const override
    {
        QStringList names;
        if (widget()->isEnabled())
            names << toggleAction() << pressAction();
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& name) override
    {
        if (name == toggleAction() || name == pressAction()) {
            if (widget()->isEnabled())
                button().click();
            return;
        }
        QAccessibleWidget::doAction(name);
    }

private:
    ToggleButton& button() const { return *static_cast<ToggleButton*>(widget()); }
};

QAccessibleInterface* toggleButtonAccessible(const QString&, QObject* object)
{
    auto* button = qobject_cast<ToggleButton*>(object);
    return button ? new ToggleButtonAccessible(button) : nullptr;
}

}  // namespace

ToggleButton::ToggleButton(QWidget* parent) : QPushButton(parent)
{
    [[maybe_unused]] static const bool accessibleAsToggleButton = [] {
        QAccessible::installFactory(toggleButtonAccessible);
        return true;
    }();
    setCheckable(true);
}

}  // namespace tandrel
