#include "clock_command.h"

#include "afd_messages.h"
#include "afd_window.h"
#include "file_pieces.h"
#include "list_document.h"
#include "message_box.h"
#include "messages.h"
#include "open_dialog.h"
#include "text.h"
#include "window.h"

#include <QKeySequence>

namespace morvela::ui {
using platform::MessageText;

TClockCommand::TClockCommand(const TCommandHost& host)
    : QObject(&host.Window), window_(host.Window), list_(host.List) {
    host.AddCommand(kCheckClockCaption, QKeySequence(Qt::CTRL | Qt::Key_R), [this] { Run(); });
}

void TClockCommand::ShowUnreadable(const QString& path, const QString& error) {
    platform::ShowMessage(&window_,
                          MessageText(kUnreadableFileMessage) + path + QLatin1Char('\n') + error);
}

void TClockCommand::Run() {
    const QList<platform::TFileType> types = {
        {MessageText(kClockFileType), QStringLiteral("*.txt *.afd")},
        {MessageText(kAllFilesType), QStringLiteral("*.*")}};
    const QString path = platform::ExecuteOpenDialog(&window_, MessageText(kClockFileTitle), types);
    if (!path.isEmpty()) {
        CheckFile(path);
    }
}

void TClockCommand::CheckFile(const QString& path) {
    const platform::TReadableFile readable = platform::CheckReadableFile(path);
    if (readable.NotRegular) {
        platform::ShowMessage(&window_, MessageText(kNotRegularFileMessage) + path);
        return;
    }
    if (!readable.Readable) {
        ShowUnreadable(path, readable.Error);
        return;
    }
    // What is no AFD is told from its first piece, before any window opens.
    bool startsLikeAfd = false;
    bool empty = true;
    const platform::TPiecesRead start =
        platform::ReadFileInPieces(path, [&](std::string_view piece) {
            empty = false;
            startsLikeAfd = StartsLikeAfd(piece);
            return false;
        });
    if (!start.Error.isEmpty()) {
        ShowUnreadable(path, start.Error);
        return;
    }
    if (empty) {
        platform::ShowMessage(&window_, MessageText(kEmptyFileMessage) + path);
        return;
    }
    if (!startsLikeAfd) {
        platform::ShowMessage(&window_, MessageText(kNotAnAfdMessage) + path);
        return;
    }
    TAfdWindow window(&window_, path, list_.Text(), readable.Size);
    const bool accepted = window.exec() == QDialog::Accepted;
    platform::ReturnActivation(&window_);
    switch (window.Outcome()) {
    case TAfdWindow::TOutcome::aoUnreadable:
        ShowUnreadable(path, window.Error());
        return;
    case TAfdWindow::TOutcome::aoNotAfd:
        platform::ShowMessage(&window_, MessageText(kNotAnAfdMessage) + path);
        return;
    default:
        break;
    }
    if (accepted && !window.Exclusions().empty()) {
        list_.AppendLines(window.Exclusions());
    }
}

} // namespace morvela::ui
