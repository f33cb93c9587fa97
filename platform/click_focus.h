// Buttons, radio items and check boxes take the focus when the left mouse button goes down on
// them, and from no other button: a right-click on a button leaves the focus where it was.
#pragma once

#include <QObject>

class QWidget;

namespace morvela::platform {

class TLeftClickFocus final : public QObject {
    Q_OBJECT
public:
    // Sets `widget` to take the focus by Tab and by a left click only.
    static void Apply(QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};

} // namespace morvela::platform
