/*
 * Defaults QT_QPA_PLATFORM to offscreen; a value already set in the environment wins.
 */
#include "headless.h"

#include <QByteArray>
#include <QtGlobal>

namespace morvela::test {

void PreferOffscreenPlatform() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    }
}

} // namespace morvela::test
