#include "message_box.h"

#include "application.h"
#include "frame_extents.h"
#include "window.h"

#include <QGuiApplication>
#include <QIcon>
#include <QPushButton>
#include <QScreen>

namespace morvela::platform {

TMessageBox::TMessageBox(QWidget* parent, const QString& text, Icon icon)
    : QMessageBox(icon, kApplicationTitle, text, QMessageBox::Ok, parent) {
    setTextFormat(Qt::PlainText);
    setDefaultButton(QMessageBox::Ok);
    setEscapeButton(QMessageBox::Ok);
    button(QMessageBox::Ok)->setIcon(QIcon()); // some styles decorate OK; the box shows text only
}

void TMessageBox::showEvent(QShowEvent* event) {
    QMessageBox::showEvent(event);
    QScreen* screen = parentWidget() != nullptr ? parentWidget()->screen() : this->screen();
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    const QPoint centre = screen->geometry().center();
    PlaceFrame(*this, [centre](QSize frame) {
        QRect placed(QPoint(), frame);
        placed.moveCenter(centre);
        return placed.topLeft();
    });
}

void ShowMessage(QWidget* parent, const QString& text, QMessageBox::Icon icon) {
    TMessageBox box(parent, text, icon);
    box.exec();
    ReturnActivation(parent);
}

bool AskQuestion(QWidget* parent, const QString& text, const QString& yes, const QString& no) {
    TMessageBox box(parent, text);
    QAbstractButton* ok = box.button(QMessageBox::Ok);
    box.removeButton(ok); // the box lets go of it without deleting it
    delete ok;
    QPushButton* yesButton = box.addButton(yes, QMessageBox::YesRole);
    QPushButton* noButton = box.addButton(no, QMessageBox::NoRole);
    box.setDefaultButton(yesButton);
    box.setEscapeButton(noButton);
    box.exec();
    ReturnActivation(parent);
    return box.clickedButton() == yesButton;
}

} // namespace morvela::platform
