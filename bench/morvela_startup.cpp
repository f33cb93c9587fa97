// The program's start-up exactly as app/main.cpp runs it, ending once the main window is shown
// and idle instead of waiting for the operator to close it.
#include "platform/application.h"
#include "platform/window.h"
#include "startup_report.h"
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
    morvela::bench::ReportWhenIdle(form);
    const int status = QApplication::exec();
    Form1 = nullptr;
    return status;
}
