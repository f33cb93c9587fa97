#include "click_focus.h"

#include <QMouseEvent>
#include <QWidget>

namespace morvela::platform {

void TLeftClickFocus::Apply(QWidget* widget) {
    // Without Qt::ClickFocus, Qt gives the focus on no mouse button; the filter gives it on
    // the left one, before the widget sees the press.
    widget->setFocusPolicy(Qt::TabFocus);
    widget->installEventFilter(new TLeftClickFocus(widget));
}

bool TLeftClickFocus::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        auto* widget = static_cast<QWidget*>(watched);
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && widget->isEnabled() && !widget->hasFocus()) {
            widget->setFocus(Qt::MouseFocusReason);
        }
    }
    return false;
}

} // namespace morvela::platform
