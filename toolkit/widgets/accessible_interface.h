// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessible>
#include <QString>

namespace tandrel {

// From the first call on, for the application's life, assistive technology meets every
// widget of class `Widget` through `Interface` (constructed from the widget) instead of
// the toolkit's own interface; later calls do nothing.
template <class Widget, class Interface>
void readAccessiblyThrough()
{
    [[maybe_unused]] static const bool installed = [] {
        QAccessible::installFactory([](const QString&, QObject* object) -> QAccessibleInterface* {
            auto* widget = qobject_cast<Widget*>(object);
            return widget ? new Interface(widget) : nullptr;
        });
        return true;
    }();
}

}  // namespace tandrel
