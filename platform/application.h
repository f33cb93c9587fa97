// The application object's part: its title and its general handling of errors that escape a
// command. Qt must never see an exception leave a slot, so every handler runs through Guarded.
#pragma once

#include <QString>

#include <exception>
#include <utility>

class QApplication;
class QWidget;

namespace morvela::platform {

inline const QString kApplicationTitle = QStringLiteral("MORVELA");

// The application's name and title, and no settings: not even Qt's own dialogs keep any.
void InitApplication(QApplication& app);

// The error box's text: a full stop is added when the last character's code is above '.'.
// This is the one place that ends a message with a full stop; messages raised by the program
// (and the system descriptions they carry) come without one.
QString ErrorBoxText(const QString& message);

// The system's error box: error icon, the application title, one OK, modal.
void ShowErrorBox(QWidget* parent, const QString& message);

// The message of an escaping exception, as the error box shows it before the full-stop rule.
// Every exception message is read as UTF-8: the program raises its errors in UTF-8 (paths and
// system descriptions included) and the standard library's own messages are ASCII.
QString ErrorMessageOf(const std::exception_ptr& error);

// Runs one handler; an error that escapes it ends the handler and is shown in the error box.
template <typename Body> void Guarded(QWidget* owner, Body&& body) noexcept {
    try {
        std::forward<Body>(body)();
    } catch (...) {
        ShowErrorBox(owner, ErrorMessageOf(std::current_exception()));
    }
}

} // namespace morvela::platform
