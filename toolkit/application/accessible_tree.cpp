// SPDX-License-Identifier: MIT
#include "accessible_tree.h"

#include <QApplication>
#include <QFocusFrame>
#include <QFrame>
#include <QGroupBox>
#include <QMenu>

namespace tandrel {
namespace {

const char* const kLeftOut = "tandrelLeftOutOfAccessibleTree";

// The toolkit's own helpers inside its controls, which its tree leaves out too.
bool isToolkitHelper(const QWidget& widget)
{
    const QString name = widget.objectName();
    return qobject_cast<const QFocusFrame*>(&widget) != nullptr || name == QLatin1String("qt_rubberband")
           || name == QLatin1String("qt_qmainwindow_extended_splitter")
           || name == QLatin1String("qt_spinbox_lineedit");
}

// A window that a modal dialog keeps from input, as it keeps it from the pointer.
bool blockedByAModalDialog(const QWidget& control)
{
    const QWidget* modal = QApplication::activeModalWidget();
    return modal != nullptr && modal != control.window() && !modal->isAncestorOf(&control);
}

bool isPopup(const QWidget& widget)
{
    const Qt::WindowType type = widget.windowType();
    return type == Qt::Popup || type == Qt::ToolTip;
}

QAccessibleInterface* containerAccessible(const QString& className, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr)
        return nullptr;
    // Asked for each class from the widget's own up: a window of a kind the toolkit has
    // no reading of (the program's own, the toolkit's dialogs) comes here as a plain
    // widget or dialog, before the toolkit reads it as a filler.
    if ((className == QLatin1String("QWidget") || className == QLatin1String("QDialog")) && widget->isWindow()
        && !isPopup(*widget))
        return new ContainerAccessible(widget, QAccessible::Window);
    if (className == QLatin1String("QGroupBox") && !static_cast<QGroupBox*>(widget)->isCheckable())
        return new ContainerAccessible(widget, QAccessible::Grouping);
    return nullptr;
}

}  // namespace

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

void actOnceAnswered(QWidget& control, std::function<void()> action)
{
    // Posted to the control itself: the action goes with it, when it goes first.
    QWidget* target = &control;
    QMetaObject::invokeMethod(
        target,
        [target, action = std::move(action)] {
            if (target->isEnabled() && !blockedByAModalDialog(*target))
                action();
        },
        Qt::QueuedConnection);
}

void leaveOutOfAccessibleTree(QWidget& control)
{
    control.setProperty(kLeftOut, true);
}

bool isLeftOutOfAccessibleTree(const QWidget& control)
{
    if (control.property(kLeftOut).toBool())
        return true;
    const auto* frame = qobject_cast<const QFrame*>(&control);
    return frame != nullptr && (frame->frameShape() == QFrame::HLine || frame->frameShape() == QFrame::VLine);
}

ContainerAccessible::ContainerAccessible(QWidget* container, QAccessible::Role role)
    : QAccessibleWidget(container, role)
{
}

QAccessible::Role ContainerAccessible::role() const
{
    // A window is a dialog while it keeps the others from input.
    const QAccessible::Role designed = QAccessibleWidget::role();
    if (designed == QAccessible::Window && widget()->isModal())
        return QAccessible::Dialog;
    return designed;
}

QString ContainerAccessible::text(QAccessible::Text kind) const
{
    if (kind == QAccessible::Name && widget()->accessibleName().isEmpty()) {
        if (widget()->isWindow())
            return widget()->windowTitle();
        if (const auto* frame = qobject_cast<const QGroupBox*>(widget()))
            return withoutAccessKeyMarks(frame->title());
    }
    return QAccessibleWidget::text(kind);
}

QWidgetList ContainerAccessible::children() const
{
    QWidgetList shown;
    for (QObject* object : widget()->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (child == nullptr || isToolkitHelper(*child) || isLeftOutOfAccessibleTree(*child))
            continue;
        // A window of its own is a child of the application, but a menu the window has
        // open is read where it was opened.
        if (child->isWindow() && !(qobject_cast<QMenu*>(child) && child->isVisible()))
            continue;
        shown << child;
    }
    return shown;
}

int ContainerAccessible::childCount() const
{
    return static_cast<int>(children().size());
}

QAccessibleInterface* ContainerAccessible::child(int index) const
{
    const QWidgetList shown = children();
    return index >= 0 && index < shown.size() ? QAccessible::queryAccessibleInterface(shown[index]) : nullptr;
}

int ContainerAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    if (child == nullptr)
        return -1;
    return static_cast<int>(children().indexOf(qobject_cast<QWidget*>(child->object())));
}

void installAccessibleTree()
{
    [[maybe_unused]] static const bool installed = [] {
        QAccessible::installFactory(containerAccessible);
        return true;
    }();
}

}  // namespace tandrel
