/*
 * Builds a dialog as one column that ends in the row of buttons, with a derived box's content
 * going in above that row. The row's two signals end the dialog as accepted or rejected. Copying
 * and announcing wait for events: the shortcut asks the derived box for its text when pressed, and
 * showing the box centres it and then alerts screen readers.
 */
#include "message_dialog.h"

#include "application.h"
#include "window.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QIcon>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QVBoxLayout>

namespace morvela::platform {

TMessageDialog::TMessageDialog(QWidget* parent, const QString& description)
    : QDialog(parent), column_(new QVBoxLayout(this)), buttons_(new QDialogButtonBox(this)) {
    setWindowTitle(kApplicationTitle);
    setFont(QApplication::font("QMessageBox")); // the system's message font, as in Qt's box
    setAccessibleDescription(description);
    buttons_->setCenterButtons(
        style()->styleHint(QStyle::SH_MessageBox_CenterButtons, nullptr, this));
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column_->addWidget(buttons_);
    auto* copy = new QShortcut(QKeySequence::Copy, this);
    // CopiedText is virtual and is called when the keys are pressed, not here, where the derived
    // part of the box does not exist yet.
    connect(copy, &QShortcut::activated, this,
            [this] { QGuiApplication::clipboard()->setText(CopiedText()); });
}

void TMessageDialog::AddContent(QWidget* content, int stretch) {
    // Inserting at the row's own index pushes the row down: with two items above it the row is at
    // 2, so the content takes 2 and the row moves to 3.
    column_->insertWidget(column_->indexOf(buttons_), content, stretch);
}

void TMessageDialog::AddContent(QLayout* content) {
    column_->insertLayout(column_->indexOf(buttons_), content);
}

QPushButton* TMessageDialog::AddButton(const QString& text, QDialogButtonBox::ButtonRole role) {
    return buttons_->addButton(text, role);
}

QPushButton* TMessageDialog::AddOkButton() {
    QPushButton* ok = buttons_->addButton(QDialogButtonBox::Ok);
    ok->setIcon(QIcon()); // some styles decorate OK; the box shows text only
    ok->setDefault(true);
    ok->setFocus();
    return ok;
}

QScreen& TMessageDialog::Screen() const {
    QScreen* screen = parentWidget() != nullptr ? parentWidget()->screen() : this->screen();
    return screen != nullptr ? *screen : *QGuiApplication::primaryScreen();
}

void TMessageDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Comes after QDialog's own handling, which may place the dialog itself.
    CenterOnScreen(*this);
    // As Qt's box does: a screen reader reads the box's title and description on showing it.
    QAccessibleEvent shown(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&shown);
}

} // namespace morvela::platform
