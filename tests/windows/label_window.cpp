// The reference for the program's start-up on Windows: Qt showing a window of the main window's
// size with one caption in the main window's font, and nothing else. scripts/windows-startup.sh
// times both.
#include "Unit1_builder.h"
#include "Unit1_layout.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[]) {
    using namespace morvela;
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("LABEL WINDOW"));
    const platform::TLayoutFont font = ui::WindowFont();
    window.setFont(font.Font);
    window.setFixedSize(
        platform::ScaledRect(QRect(QPoint(), ui::WindowLayout().ClientSize), font.Scale()).size());
    auto* label = new QLabel(QStringLiteral("NOME"), &window);
    label->move(platform::ScaledRect(QRect(8, 8, 0, 0), font.Scale()).topLeft());
    window.show();
    return QApplication::exec();
}
