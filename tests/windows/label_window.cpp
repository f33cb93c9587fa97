// The reference for the program's start-up on Windows: Qt showing a window of the main window's
// size with one caption in the main window's font, and nothing else. scripts/windows-startup.sh
// times both.
#include "fonts.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("LABEL WINDOW"));
    window.setFixedSize(689, 442);
    const QScreen* screen = QGuiApplication::primaryScreen();
    window.setFont(morvela::platform::LayoutFont(QStringLiteral("Fixedsys"),
                                                 screen->logicalDotsPerInchY(),
                                                 screen->devicePixelRatio())
                       .Font);
    auto* label = new QLabel(QStringLiteral("NOME"), &window);
    label->move(8, 8);
    window.show();
    return QApplication::exec();
}
