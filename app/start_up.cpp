/*
 * Sets the application up, then creates, centres and shows the main window; the returned pointer
 * owns it, so the caller must hold that pointer while the event loop runs.
 */
#include "start_up.h"

#include "Unit1.h"
#include "application.h"
#include "qt_translations.h"
#include "window.h"

#include <QApplication>
#include <QIcon>

namespace morvela::app {

std::unique_ptr<TForm1> StartUp(QApplication& app) {
    platform::InitApplication(app);
    platform::InstallQtTranslations(); // before any window, whose menus take Qt's words
    QApplication::setWindowIcon(ApplicationIcon());
    auto form = std::make_unique<TForm1>();
    platform::CenterOnDesktop(*form);
    platform::ShowAsRequested(*form);
    return form;
}

} // namespace morvela::app
