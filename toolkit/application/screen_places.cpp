// SPDX-License-Identifier: MIT
#include "screen_places.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QPointer>
#include <QWindow>

#ifdef TANDREL_HAS_XCB
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <xcb/xcb.h>
#endif

namespace tandrel {

#ifdef TANDREL_HAS_XCB

namespace {

template <class Reply>
using ReplyOf = std::unique_ptr<Reply, decltype(&std::free)>;

bool isTopLevel(xcb_window_t id)
{
    const QWindowList windows = QGuiApplication::topLevelWindows();
    return std::any_of(windows.begin(), windows.end(), [id](const QWindow* window) {
        return window->handle() != nullptr && static_cast<xcb_window_t>(window->winId()) == id;
    });
}

// Sends the window the notice of its place and size on the root window that a window
// manager sends when it moves a frame: the toolkit takes it as the window's geometry.
void tellPlace(xcb_connection_t* connection, xcb_window_t id)
{
    const ReplyOf<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr), &std::free);
    if (!geometry)
        return;
    const ReplyOf<xcb_translate_coordinates_reply_t> place(
        xcb_translate_coordinates_reply(
            connection, xcb_translate_coordinates(connection, id, geometry->root, 0, 0), nullptr),
        &std::free);
    if (!place)
        return;
    xcb_configure_notify_event_t notice{};
    notice.response_type = XCB_CONFIGURE_NOTIFY;
    notice.event = id;
    notice.window = id;
    notice.above_sibling = XCB_NONE;
    notice.x = place->dst_x;
    notice.y = place->dst_y;
    notice.width = geometry->width;
    notice.height = geometry->height;
    notice.border_width = geometry->border_width;
    // The server sends 32 bytes whatever the event.
    std::array<char, 32> event{};
    std::memcpy(event.data(), &notice, sizeof notice);
    xcb_send_event(connection, 0, id, XCB_EVENT_MASK_STRUCTURE_NOTIFY, event.data());
    xcb_flush(connection);
}

// Each window's place is asked for at its first exposure after it was mapped: by then
// the window manager has framed and placed it, and shows it. A child of the application,
// so that it goes with it.
class PlaceFollower final : public QObject, public QAbstractNativeEventFilter {
public:
    explicit PlaceFollower(QObject* application) : QObject(application) {}

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        switch (event->response_type & ~0x80) {
        case XCB_MAP_NOTIFY: {
            const auto* mapped = reinterpret_cast<const xcb_map_notify_event_t*>(event);
            if (mapped->event == mapped->window && isTopLevel(mapped->window))
                justMapped_.insert(mapped->window);
            break;
        }
        case XCB_EXPOSE: {
            const auto* exposed = reinterpret_cast<const xcb_expose_event_t*>(event);
            if (justMapped_.erase(exposed->window) != 0) {
                if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
                    tellPlace(x11->connection(), exposed->window);
            }
            break;
        }
        case XCB_UNMAP_NOTIFY:
            justMapped_.erase(reinterpret_cast<const xcb_unmap_notify_event_t*>(event)->window);
            break;
        case XCB_DESTROY_NOTIFY:
            justMapped_.erase(reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window);
            break;
        default:
            break;
        }
        return false;
    }

private:
    std::set<xcb_window_t> justMapped_;
};

}  // namespace

void followScreenPlaces()
{
    static QPointer<QObject> follower;
    if (follower.isNull() && QGuiApplication::platformName() == QLatin1String("xcb")) {
        auto* filter = new PlaceFollower(qGuiApp);
        qGuiApp->installNativeEventFilter(filter);
        follower = filter;
    }
}

#else

// Elsewhere the window system tells the toolkit itself.
void followScreenPlaces()
{
}

#endif

}  // namespace tandrel
