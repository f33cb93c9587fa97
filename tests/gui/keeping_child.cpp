// A run of the program that the recovery tests end from outside: it keeps its list in the folder
// it is given, puts the given list in, and then, as told, waits to be killed or terminated once
// its copy is on the drive ("kill"), waits for a termination before any copy is made ("term"), or
// closes its window ("close").
#include "Unit1.h"
#include "application.h"
#include "list_document.h"
#include "list_keeping.h"
#include "list_recovery.h"
#include "termination.h"
#include "test_application.h"
#include "text.h"

#include <QApplication>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <memory>

int main(int argc, char** argv) {
    morvela::test::PrepareTestApplication();
    QApplication app(argc, argv);
    morvela::platform::InitApplication(app);
    if (argc != 4) {
        std::fputs("usage: keeping_child <folder> <list> kill|term|close\n", stderr);
        return 2;
    }
    const QStringList arguments = QCoreApplication::arguments();
    const QString mode = arguments[3];
    morvela::platform::QuitOnTermination();
    const auto form = std::make_unique<TForm1>();
    form->show();
    auto& recovery = morvela::ui::KeepUnsavedList(*form, *form->ListDocument, arguments[1]);
    using namespace std::chrono_literals;
    recovery.SetDelay(mode == QStringLiteral("kill") ? 10ms : 1h);
    QObject::connect(&recovery, &morvela::platform::TListRecovery::CopyUpToDate, [] {
        std::puts("copied");
        std::fflush(stdout);
    });
    QTimer::singleShot(0, form.get(), [&] {
        form->ListDocument->Replace(morvela::formats::ToCp1252(arguments[2]));
        if (mode == QStringLiteral("close")) {
            form->close();
        } else if (mode == QStringLiteral("term")) {
            std::puts("ready");
            std::fflush(stdout);
        }
    });
    return QApplication::exec();
}
