// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>
#include <string>
#include <vector>

#include "toolkit/application/accessible_tree.h"

namespace tandrel::testing {

// What a control shows as its caption or text, whatever kind of control it is.
inline QString widgetText(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (const auto* line = qobject_cast<const QLineEdit*>(widget))
        return line->text();
    if (const auto* group = qobject_cast<const QGroupBox*>(widget))
        return group->title();
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(widget))
        return text->toPlainText();
    if (const auto* combo = qobject_cast<const QComboBox*>(widget))
        return combo->currentText();
    return widget->windowTitle();
}

// A control's place and size in twips, relative to its parent.
inline QRect geometryInTwips(const QWidget* widget)
{
    const QRect r = widget->geometry();
    return {r.x() * 15, r.y() * 15, r.width() * 15, r.height() * 15};
}

// The window's own controls (those with a name in its form) that a screen reader would
// announce without a name. What is left out of the tree (separator lines, pictures that
// decorate) and a frame without a title around named controls are drawing, not controls.
inline std::vector<std::string> controlsWithoutAccessibleName(QWidget& window)
{
    std::vector<std::string> unnamed;
    for (QWidget* control : window.findChildren<QWidget*>()) {
        if (control->objectName().startsWith("qt_") || control->objectName().isEmpty())
            continue;
        if (isLeftOutOfAccessibleTree(*control) || isLeftOutOfAccessibleTree(*control->parentWidget()))
            continue;
        if (const auto* group = qobject_cast<const QGroupBox*>(control); group && group->title().isEmpty())
            continue;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        if (accessible == nullptr || accessible->text(QAccessible::Name).isEmpty())
            unnamed.push_back(control->objectName().toStdString());
    }
    return unnamed;
}

}  // namespace tandrel::testing
