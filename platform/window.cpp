#include "window.h"

#include "frame_extents.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace morvela::platform {

void CenterOnDesktop(QWidget& window) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    const QRect desktop = screen->virtualGeometry();
    PlaceFrame(window, [&desktop](QSize frame) {
        return QPoint(desktop.left() + std::max(0, (desktop.width() - frame.width()) / 2),
                      desktop.top() + std::max(0, (desktop.height() - frame.height()) / 2));
    });
}

void CenterOnScreen(QWidget& box) {
    QScreen* screen = box.parentWidget() != nullptr ? box.parentWidget()->screen() : box.screen();
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    const QPoint centre = screen->geometry().center();
    PlaceFrame(box, [centre](QSize frame) {
        QRect placed(QPoint(), frame);
        placed.moveCenter(centre);
        return placed.topLeft();
    });
}

void ShowAsRequested(QWidget& window) {
#ifdef Q_OS_WIN
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    if ((startup.dwFlags & STARTF_USESHOWWINDOW) != 0) {
        switch (startup.wShowWindow) {
        case SW_SHOWMAXIMIZED:
            window.showMaximized();
            return;
        case SW_SHOWMINNOACTIVE:
        case SW_SHOWMINIMIZED:
        case SW_MINIMIZE:
            // Qt shows a window that is minimised before its first show without activating it
            // (SW_SHOWMINNOACTIVE). Qt::WA_ShowWithoutActivating must stay unset: Qt's windows
            // plugin turns any show under it into SW_SHOWNOACTIVATE, the window's restored size.
            window.showMinimized();
            return;
        default:
            break;
        }
    }
#endif
    window.show();
    // Ask for the keyboard too: with no window manager to give it, X would leave the window
    // inactive and focus changes, PIS padding among them, would never be reported.
    window.activateWindow();
}

void ReturnActivation(QWidget* owner) {
    if (owner != nullptr && owner->window()->isVisible()) {
        owner->window()->activateWindow();
    }
}

} // namespace morvela::platform
