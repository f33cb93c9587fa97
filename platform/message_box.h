// The box in which the program speaks to the operator: the application title, one OK, and no
// icon but for the error box's.
#pragma once

#include <QMessageBox>

namespace morvela::platform {

// OK is default and cancel button alike: Enter, Esc and the close button all close the box.
// Lines wrap within half the screen's width; a word wider than the box (a long path) wraps
// anywhere within it. The box is centred on the screen.
class TMessageBox final : public QMessageBox {
    Q_OBJECT
public:
    TMessageBox(QWidget* parent, const QString& text, Icon icon = NoIcon);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void WrapWordsWiderThanTheBox();
};

// Shows `text` and waits until the operator closes the box.
void ShowMessage(QWidget* parent, const QString& text,
                 QMessageBox::Icon icon = QMessageBox::NoIcon);

} // namespace morvela::platform
