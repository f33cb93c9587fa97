// The program's start-up exactly as app/main.cpp runs it, ending once the main window is shown
// and idle instead of waiting for the operator to close it.
#include "Unit1.h"
#include "start_up.h"
#include "startup_report.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const std::unique_ptr<TForm1> form = morvela::app::StartUp(app);
    morvela::bench::ReportWhenIdle(*form);
    return QApplication::exec();
}
