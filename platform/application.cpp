#include "application.h"

#include "message_box.h"

#include <QApplication>
#include <QSettings>

namespace morvela::platform {

void InitApplication(QApplication& app) {
    app.setApplicationName(QStringLiteral("morvela"));
    app.setApplicationDisplayName(kApplicationTitle);
    app.setQuitOnLastWindowClosed(true);
#ifndef Q_OS_WIN
    // Qt's own file dialog keeps its folders and history in Qt's settings file (QtProject.conf)
    // and opens where the last program to use it left it; Qt has no switch for that. The program
    // keeps no settings: they are read from and written to a place where no file can be.
    // (On Windows these settings live in the registry, and the file dialogs are the system's.)
    for (const auto scope : {QSettings::UserScope, QSettings::SystemScope}) {
        QSettings::setPath(QSettings::NativeFormat, scope, QStringLiteral("/dev/null"));
    }
#endif
}

QString ErrorBoxText(const QString& message) {
    if (!message.isEmpty() && message.back().unicode() > u'.') {
        return message + QLatin1Char('.');
    }
    return message;
}

QString ErrorMessageOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QString();
    }
}

void ShowErrorBox(QWidget* parent, const QString& message) {
    ShowMessage(parent, ErrorBoxText(message), TMessageIcon::miError);
}

} // namespace morvela::platform
