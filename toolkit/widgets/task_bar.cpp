// SPDX-License-Identifier: MIT
#include "task_bar.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#ifdef TANDREL_HAS_XCB
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>
#include <xcb/xcb.h>
#endif

namespace tandrel {

namespace {

#ifdef TANDREL_HAS_XCB

xcb_atom_t internAtom(xcb_connection_t* connection, const char* name)
{
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Adds the state to those the unmapped window already asks for: the toolkit reads them
// back and adds its own when it maps the window.
void askToSkipTaskBar(const QWindow& window)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (connection == nullptr)
        return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_atom_t state = internAtom(connection, "_NET_WM_STATE");
    const xcb_atom_t skipTaskBar = internAtom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
    if (state == XCB_ATOM_NONE || skipTaskBar == XCB_ATOM_NONE)
        return;

    std::vector<xcb_atom_t> states;
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, id, state, XCB_ATOM_ATOM, 0, 1024);
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection, cookie, nullptr), &std::free);
    if (reply && reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
        const auto* first = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
        states.assign(first, first + xcb_get_property_value_length(reply.get()) / sizeof(xcb_atom_t));
    }
    if (std::find(states.begin(), states.end(), skipTaskBar) != states.end())
        return;
    states.push_back(skipTaskBar);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(states.size()), states.data());
    xcb_flush(connection);
}

#else

// Elsewhere the window keeps its place in the task bar.
void askToSkipTaskBar(const QWindow&)
{
}

#endif

// The window manager forgets a window's state when the window is hidden, so the
// request goes with every showing, before the window is mapped.
class TaskBarExclusion final : public QObject {
public:
    explicit TaskBarExclusion(QWidget& window) : QObject(&window) { window.installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A widget's own show comes before the toolkit maps its native window.
        if (event->type() == QEvent::Show && !event->spontaneous()) {
            if (const QWindow* native = static_cast<QWidget*>(watched)->windowHandle())
                askToSkipTaskBar(*native);
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void keepOutOfTaskBar(QWidget& window)
{
    new TaskBarExclusion(window);
}

}  // namespace tandrel
