// The baseline of the start-up figure: the least a window of the program's kind costs Qt, in a
// process of its own. It is the main window's size and shows one caption in the main window's
// font, found by the very font set-up the program runs; any window that shows text pays for
// the system's font configuration, so the baseline pays for it too.
#include "Unit1_builder.h"
#include "Unit1_layout.h"
#include "startup_report.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[]) {
    using namespace morvela;
    QApplication app(argc, argv);
    QWidget window;
    const platform::TLayoutFont font = ui::WindowFont();
    window.setFont(font.Font);
    window.setFixedSize(
        platform::ScaledRect(QRect(QPoint(), ui::WindowLayout().ClientSize), font.Scale()).size());
    auto* label = new QLabel(QStringLiteral("NOME"), &window);
    label->move(platform::ScaledRect(QRect(8, 8, 0, 0), font.Scale()).topLeft());
    window.show();
    bench::ReportWhenIdle(window);
    return QApplication::exec();
}
