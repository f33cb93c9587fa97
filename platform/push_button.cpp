/*
 * Makes a push button that clicks itself on a plain Return or Enter and leaves other keys to
 * QPushButton.
 */
#include "push_button.h"

#include "click_focus.h"

#include <QKeyEvent>

namespace morvela::platform {

TButton::TButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    setAutoDefault(false);
    setDefault(false);
    TLeftClickFocus::Apply(this);
}

void TButton::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The keypad modifier is left out of the mask, so the keypad's Enter clicks too.
    const auto held =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (enter && held == Qt::NoModifier) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

} // namespace morvela::platform
