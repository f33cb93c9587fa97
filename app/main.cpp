// The program's entry: start-up, then the event loop until the main window is closed.
#include "Unit1.h"
#include "start_up.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const std::unique_ptr<TForm1> form = morvela::app::StartUp(app);
    return QApplication::exec();
}
