// The baseline of the start-up figure: Qt's own cost of showing an empty window of the main
// window's size, in a process of its own. With "--label" the window shows one caption, which
// is Qt's cost of showing any text at all: loading the system's font configuration and a font.
// The caption has the main window's font set-up (Wine's "Fixedsys" loaded where it is installed,
// or the stand-in), so that the reference pays for the same font as the program.
#include "fonts.h"
#include "startup_report.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QWidget>

#include <cstring>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(689, 442);
    if (argc > 1 && std::strcmp(argv[1], "--label") == 0) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        window.setFont(morvela::platform::LayoutFont(QStringLiteral("Fixedsys"),
                                                     screen->logicalDotsPerInchY(),
                                                     screen->devicePixelRatio())
                           .Font);
        auto* label = new QLabel(QStringLiteral("NOME"), &window);
        label->move(8, 8);
    }
    window.show();
    morvela::bench::ReportWhenIdle(window);
    return QApplication::exec();
}
