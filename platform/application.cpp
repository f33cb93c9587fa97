#include "application.h"

#include "message_box.h"

#include <QApplication>

namespace morvela::platform {

void InitApplication(QApplication& app) {
    app.setApplicationName(QStringLiteral("morvela"));
    app.setApplicationDisplayName(kApplicationTitle);
    app.setQuitOnLastWindowClosed(true);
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
    ShowMessage(parent, ErrorBoxText(message), QMessageBox::Critical);
}

} // namespace morvela::platform
