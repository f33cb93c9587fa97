// What the program's message boxes share: the application title, the system's message font, the
// message above a row of buttons, Ctrl+C copying the whole message wherever the focus is, the box
// centred on the screen and announced to a screen reader as it shows.
#pragma once

#include <QDialog>
#include <QDialogButtonBox>
#include <QList>
#include <QString>

class QAbstractButton;
class QLayout;
class QPushButton;
class QScreen;
class QVBoxLayout;

namespace morvela::platform {

enum class TMessageIcon { miNone, miError };

// A button of the row closes the box: one of an accepting role (OK, Yes) accepted, one of a
// rejecting role rejected, as Esc and the close button do.
class TMessageDialog : public QDialog {
    Q_OBJECT
public:
    // The whole message, as plain text.
    [[nodiscard]] virtual QString Text() const = 0;
    [[nodiscard]] virtual TMessageIcon Icon() const { return TMessageIcon::miNone; }
    // By role, accepting before rejecting, as Qt's button row lists them.
    [[nodiscard]] QList<QAbstractButton*> Buttons() const { return buttons_->buttons(); }

protected:
    // `description`: what a screen reader reads of the box besides its title.
    TMessageDialog(QWidget* parent, const QString& description);

    // Above the row of buttons, after what was added before.
    void AddContent(QWidget* content, int stretch = 0);
    void AddContent(QLayout* content);
    QPushButton* AddButton(const QString& text, QDialogButtonBox::ButtonRole role);
    // The system's OK, the default button, with the focus.
    QPushButton* AddOkButton();
    // The screen the box opens on: its owner's, or its own when it has none.
    [[nodiscard]] QScreen& Screen() const;
    [[nodiscard]] QVBoxLayout& Column() const { return *column_; }
    // What Ctrl+C puts on the clipboard.
    [[nodiscard]] virtual QString CopiedText() const { return Text(); }

    void showEvent(QShowEvent* event) override;

private:
    QVBoxLayout* column_;
    QDialogButtonBox* buttons_;
};

} // namespace morvela::platform
