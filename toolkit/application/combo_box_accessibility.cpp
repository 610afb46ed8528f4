// SPDX-License-Identifier: MIT
#include "combo_box_accessibility.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QLineEdit>
#include <algorithm>

#include "toolkit/widgets/accessible_interface.h"

namespace tandrel {
namespace {

class ComboBoxAccessible final : public QAccessibleWidget {
public:
    explicit ComboBoxAccessible(QComboBox* list) : QAccessibleWidget(list, QAccessible::ComboBox)
    {
        // The item chosen is the one selected in the list below, also while it is closed:
        // a reader finds the choice there. Only the selection: the item the list opens on
        // stays the list's own.
        const auto selectChosen = [list] {
            QItemSelectionModel& selection = *list->view()->selectionModel();
            const QModelIndex chosen =
                list->model()->index(list->currentIndex(), list->modelColumn(), list->rootModelIndex());
            if (chosen.isValid())
                selection.select(chosen, QItemSelectionModel::ClearAndSelect);
            else
                selection.clearSelection();
        };
        QObject::connect(list, &QComboBox::currentIndexChanged, list, selectChosen);
        selectChosen();
    }

    QString text(QAccessible::Text kind) const override
    {
        switch (kind) {
        case QAccessible::Value:
            return list().isEditable() ? list().lineEdit()->text() : list().currentText();
        case QAccessible::Accelerator:
            return QKeySequence(Qt::Key_Down).toString(QKeySequence::NativeText);
        default:
            return QAccessibleWidget::text(kind);
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = isOpen();
        state.collapsed = !state.expanded;
        state.editable = list().isEditable();
        return state;
    }

    // The items, and the text box of a list one may type into.
    int childCount() const override { return list().isEditable() ? 2 : 1; }

    QAccessibleInterface* child(int index) const override
    {
        if (index == 0) {
            // The items open under the list's own name, whatever it is at the time.
            QAbstractItemView& items = *list().view();
            if (items.accessibleName() != text(QAccessible::Name))
                items.setAccessibleName(text(QAccessible::Name));
            return QAccessible::queryAccessibleInterface(&items);
        }
        if (index == 1 && list().isEditable())
            return QAccessible::queryAccessibleInterface(list().lineEdit());
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (child == nullptr)
            return -1;
        if (child->object() == list().view())
            return 0;
        if (list().isEditable() && child->object() == list().lineEdit())
            return 1;
        return -1;
    }

    QStringList actionNames() const override
    {
        return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& name) override
    {
        if (name != showMenuAction()) {
            QAccessibleWidget::doAction(name);
            return;
        }
        if (isOpen())
            list().hidePopup();
        else
            list().showPopup();
    }

private:
    QComboBox& list() const { return *static_cast<QComboBox*>(widget()); }

    // The items' popup is the list's one window of its own; asked without making it,
    // since the list makes it when it first opens and opens it as it was made then.
    bool isOpen() const
    {
        const QList<QWidget*> own = list().findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        return std::any_of(own.begin(), own.end(),
                           [](const QWidget* popup) { return popup->isWindow() && popup->isVisible(); });
    }
};

}  // namespace

void installComboBoxAccessibility()
{
    readAccessiblyThrough<QComboBox, ComboBoxAccessible>();
}

}  // namespace tandrel
