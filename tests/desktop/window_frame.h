// SPDX-License-Identifier: MIT
#pragma once

#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace tandrel::testing {

// Whether the window manager has taken the window into a frame of its own: its parent on
// the X server is no longer the root window. The toolkit's frameGeometry() does not tell:
// it may keep the margins it found while the frame was being put around the window.
inline bool framedByTheWindowManager(QWidget& window)
{
    xcb_connection_t* connection =
        qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    const auto id = static_cast<xcb_window_t>(window.winId());
    const std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, id), nullptr), &std::free);
    return tree && tree->parent != tree->root;
}

}  // namespace tandrel::testing
