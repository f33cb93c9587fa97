// The program's start-up exactly as app/main.cpp runs it, ending once the main window is shown
// and idle instead of waiting for the operator to close it. The unsaved list is kept in a folder
// of this run's own, where no earlier run left a copy to offer.
#include "Unit1.h"
#include "list_keeping.h"
#include "start_up.h"
#include "startup_report.h"
#include "termination.h"

#include <QApplication>
#include <QTemporaryDir>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const std::unique_ptr<TForm1> form = morvela::app::StartUp(app);
    morvela::platform::QuitOnTermination();
    const QTemporaryDir dataFolder;
    morvela::ui::KeepUnsavedList(*form, *form->ListDocument, dataFolder.path());
    morvela::bench::ReportWhenIdle(*form);
    return QApplication::exec();
}
