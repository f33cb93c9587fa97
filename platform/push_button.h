// A push button that answers the keyboard as a desktop button does outside dialogs: the space
// bar and Enter (without Shift, Ctrl or Alt) click it when it has the focus. It is never a
// default button, so Enter elsewhere in the window clicks nothing.
#pragma once

#include <QPushButton>

namespace morvela::platform {

class TButton final : public QPushButton {
    Q_OBJECT
public:
    TButton(const QString& caption, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace morvela::platform
