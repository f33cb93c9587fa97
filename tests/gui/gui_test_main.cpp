// The window tests run headless unless a display is asked for explicitly.
#include "application.h"
#include "qt_translations.h"
#include "test_application.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    morvela::test::PrepareTestApplication();
    QApplication app(argc, argv);
    morvela::platform::InitApplication(app);
#ifdef MORVELA_INSTALL_QT_TRANSLATIONS
    // As start-up does; the other window tests keep Qt's English whatever the system's language.
    morvela::platform::InstallQtTranslations();
#endif
    QApplication::setQuitOnLastWindowClosed(false); // each test closes its own window
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
