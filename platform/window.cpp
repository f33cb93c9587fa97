#include "platform/window.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace morvela::platform {

void CenterOnDesktop(QWidget& window) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    const QRect desktop = screen->virtualGeometry();
    const QSize frame = window.frameGeometry().size();
    window.move(desktop.left() + std::max(0, (desktop.width() - frame.width()) / 2),
                desktop.top() + std::max(0, (desktop.height() - frame.height()) / 2));
}

void ReturnActivation(QWidget* owner) {
    if (owner != nullptr && owner->window()->isVisible()) {
        owner->window()->activateWindow();
    }
}

} // namespace morvela::platform
