// CONFERIR COM O RELÓGIO (Ctrl+R): the clock's AFD, chosen in the open dialog, held against the
// list in its own window; the exclusions the operator picks there are appended as one step.
#pragma once

#include "afd_file.h"
#include "command_host.h"

#include <QObject>
#include <QString>

namespace morvela::ui {

class TClockCommand final : public QObject {
    Q_OBJECT
public:
    // Adds the command to the host's window, with its shortcut and its entry in the list's menu.
    explicit TClockCommand(const TCommandHost& host);

    void Run();
    // The same for a file already chosen, read off the window's thread through `pieces`.
    void CheckFile(const QString& path,
                   const formats::TPieceReader& pieces = formats::ReadFileInPieces);

private:
    void ShowUnreadable(const QString& path, const QString& error);

    QWidget& window_;
    platform::TListDocument& list_;
};

} // namespace morvela::ui
