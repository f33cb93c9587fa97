// Start-up: the application with its title, the main window, and the event loop until the
// window is closed.
#include "platform/application.h"
#include "platform/window.h"
#include "ui/Unit1.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    morvela::platform::InitApplication(app);
    QApplication::setWindowIcon(ApplicationIcon());

    TForm1 form;
    Form1 = &form;
    morvela::platform::CenterOnDesktop(form);
    morvela::platform::ShowAsRequested(form);
    const int status = QApplication::exec();
    Form1 = nullptr;
    return status;
}
