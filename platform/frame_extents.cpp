#include "frame_extents.h"

#include <QGuiApplication>
#include <QMargins>
#include <QWidget>

#ifdef MORVELA_HAS_XCB
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <thread>
#include <vector>
#endif

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cmath>
#endif

namespace morvela::platform {
namespace {

#ifdef MORVELA_HAS_XCB

struct TFree {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply> using TReply = std::unique_ptr<Reply, TFree>;

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    const TReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The CARDINAL values of `property` on `window`; empty while it is not set.
std::vector<std::uint32_t> Cardinals(xcb_connection_t* connection, xcb_window_t window,
                                     xcb_atom_t property) {
    const TReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, XCB_ATOM_ANY, 0, 1024),
        nullptr));
    if (!reply || reply->format != 32) {
        return {};
    }
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

// Left, right, top and bottom of the frame the window manager means to give `window`, if it
// answers within a short wait: it answers in well under a millisecond when it supports the
// request, and one that does not say so is not asked.
std::optional<QMargins> AskedFrameExtents(xcb_connection_t* connection, xcb_window_t window) {
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_atom_t supported = Atom(connection, "_NET_SUPPORTED");
    const xcb_atom_t request = Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = Atom(connection, "_NET_FRAME_EXTENTS");
    const std::vector<std::uint32_t> features = Cardinals(connection, root, supported);
    if (request == XCB_ATOM_NONE || extents == XCB_ATOM_NONE ||
        std::find(features.begin(), features.end(), request) == features.end()) {
        return std::nullopt;
    }
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = request;
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(50);
    do {
        const std::vector<std::uint32_t> frame = Cardinals(connection, window, extents);
        if (frame.size() == 4) {
            return QMargins(int(frame[0]), int(frame[2]), int(frame[1]), int(frame[3]));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    } while (std::chrono::steady_clock::now() < deadline);
    return std::nullopt;
}

// In the window's own pixels: the window manager counts the screen's.
std::optional<QMargins> X11FrameExtents(QWidget& window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) {
        return std::nullopt;
    }
    const std::optional<QMargins> extents =
        AskedFrameExtents(x11->connection(), static_cast<xcb_window_t>(window.winId()));
    if (!extents) {
        return std::nullopt;
    }
    const qreal ratio = window.devicePixelRatioF();
    const auto logical = [ratio](int pixels) {
        return static_cast<int>(std::lround(pixels / ratio));
    };
    return QMargins(logical(extents->left()), logical(extents->top()), logical(extents->right()),
                    logical(extents->bottom()));
}

#endif

#ifdef Q_OS_WIN
// Windows gives a window its frame as the window is made: made now, before its first show, it
// tells the whole frame as Windows counts it (GetWindowRect), invisible resize borders included,
// which Qt's frame leaves out.
QMargins WindowsFrameMargins(QWidget& window) {
    const auto handle = reinterpret_cast<HWND>(window.winId());
    RECT frame{};
    RECT client{};
    POINT origin{0, 0};
    if (GetWindowRect(handle, &frame) == 0 || GetClientRect(handle, &client) == 0 ||
        ClientToScreen(handle, &origin) == 0) {
        return {};
    }
    // In the window's own pixels: Windows counts the screen's.
    const qreal ratio = window.devicePixelRatioF();
    const auto logical = [ratio](LONG pixels) {
        return static_cast<int>(std::lround(static_cast<double>(pixels) / ratio));
    };
    return {logical(origin.x - frame.left), logical(origin.y - frame.top),
            logical(frame.right - (origin.x + client.right)),
            logical(frame.bottom - (origin.y + client.bottom))};
}
#endif

#ifndef Q_OS_WIN
bool FrameKnown(const QWidget& window) {
    return window.frameGeometry() != window.geometry();
}

QMargins ExpectedFrameMargins(QWidget& window) {
    if (FrameKnown(window)) {
        const QRect frame = window.frameGeometry();
        const QRect client = window.geometry();
        return {client.left() - frame.left(), client.top() - frame.top(),
                frame.right() - client.right(), frame.bottom() - client.bottom()};
    }
#ifdef MORVELA_HAS_XCB
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        return X11FrameExtents(window).value_or(QMargins());
    }
#endif
    return {};
}
#endif

} // namespace

void PlaceFrame(QWidget& window, const std::function<QPoint(QSize frame)>& place) {
#ifdef Q_OS_WIN
    // Qt's frame on Windows leaves out the borders Windows takes for invisible, and a move of a
    // made window places that frame: the client area is where both agree, so it is placed.
    const QMargins margins = WindowsFrameMargins(window);
    const QPoint frameTopLeft = place(window.size().grownBy(margins));
    window.setGeometry(QRect(frameTopLeft + QPoint(margins.left(), margins.top()), window.size()));
#else
    const QMargins margins = ExpectedFrameMargins(window);
    const QPoint frameTopLeft = place(window.size().grownBy(margins));
    // Qt places the frame of a window it has not yet created, and the window itself once it has
    // a native window whose frame it does not know yet.
    const bool placesFrame = !window.testAttribute(Qt::WA_WState_Created) || FrameKnown(window);
    window.move(placesFrame ? frameTopLeft : frameTopLeft + QPoint(margins.left(), margins.top()));
#endif
}

} // namespace morvela::platform
