// The box in which the program speaks to the operator: the application title, one OK, and no
// icon but for the error box's.
#pragma once

#include "message_dialog.h"

class QLabel;

namespace morvela::platform {

// The text wraps within half the screen's width (more of it for a text too long for the screen's
// height), a word wider than that (a long path) anywhere within it, and the box takes the size of
// its text.
class TMessageBox final : public TMessageDialog {
    Q_OBJECT
public:
    // OK is default and cancel button alike: Enter, Esc and the close button all close the box.
    TMessageBox(QWidget* parent, const QString& text, TMessageIcon icon = TMessageIcon::miNone);
    // A question: `yes` is the default button (Enter), `no` the cancel button (Esc, the close
    // button). The box is accepted when the operator answers `yes`.
    TMessageBox(QWidget* parent, const QString& text, const QString& yes, const QString& no);

    [[nodiscard]] QString Text() const override { return text_; }
    [[nodiscard]] TMessageIcon Icon() const override { return icon_; }
    // The text as the box shows it, with its breaks within words wider than the box.
    [[nodiscard]] const QLabel& ShownText() const { return *label_; }

protected:
    // On Windows as the system's box and Qt's copy it: the title, the text and the buttons, each
    // under a dashed line; elsewhere the text alone.
    [[nodiscard]] QString CopiedText() const override;

private:
    void LayOut();

    QString text_;
    TMessageIcon icon_;
    QLabel* label_;
};

// Shows `text` and waits until the operator closes the box.
void ShowMessage(QWidget* parent, const QString& text, TMessageIcon icon = TMessageIcon::miNone);

// A question in the same box, with two buttons: `yes` is the default (Enter), `no` the cancel
// button (Esc, the close button). True when the operator answers `yes`.
bool AskQuestion(QWidget* parent, const QString& text, const QString& yes, const QString& no);

} // namespace morvela::platform
