/*
 * Sets the platform default and the Qt-drawn dialogs; a QT_QPA_PLATFORM already set in the
 * environment is kept.
 */
#include "test_application.h"

#include <QByteArray>
#include <QCoreApplication>

namespace morvela::test {

void PrepareTestApplication() {
#ifndef Q_OS_WIN
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    }
#endif
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

} // namespace morvela::test
