// The program's entry: start-up, then the event loop until the main window is closed.
#include "Unit1.h"
#include "list_keeping.h"
#include "start_up.h"
#include "termination.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const std::unique_ptr<TForm1> form = morvela::app::StartUp(app);
    morvela::platform::QuitOnTermination();
    morvela::ui::KeepUnsavedList(*form, *form->ListDocument, morvela::ui::RecoveryFolder());
    return QApplication::exec();
}
