/*
 * Takes a path from the open dialog, has the file read off the window's thread and sorts the
 * outcome: a canceled read ends silently, other failures end in a box, and a file that was read is
 * moved into a modal window along with the list's text. The list is changed only at the very end,
 * from what that window gives back once accepted.
 */
#include "clock_command.h"

#include "afd_messages.h"
#include "afd_window.h"
#include "common_messages.h"
#include "list_document.h"
#include "message_box.h"
#include "open_dialog.h"
#include "text.h"
#include "wait_progress.h"
#include "window.h"

#include <QKeySequence>

namespace morvela::ui {
using formats::MessageText;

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

void TClockCommand::CheckFile(const QString& path, const formats::TPieceReader& pieces) {
    // A slow or dead drive never freezes the window: the first piece, which tells what is no AFD,
    // is read with the rest.
    std::optional<formats::TAfdFileRead> read =
        platform::ResultOffTheWindowThread<formats::TAfdFileRead>(
            &window_,
            {MessageText(kReadingClockFile) + QLatin1Char(' ') + path, MessageText(kCancelButton)},
            [path, pieces](const TProgress& progress) {
                // `path` and `pieces` are captured by copy, so the work on the other thread uses
                // nothing of this object.
                return formats::ReadAfdFile(path, progress, pieces);
            });
    if (!read) {
        return;
    }
    // Each case but arRead returns, so the code after the switch can take `File` without testing
    // it.
    switch (read->Result) {
    case formats::TAfdFileRead::arNotRegular:
        platform::ShowMessage(&window_, MessageText(kNotRegularFileMessage) + path);
        return;
    case formats::TAfdFileRead::arUnreadable:
        ShowUnreadable(path, read->Error);
        return;
    case formats::TAfdFileRead::arEmpty:
        platform::ShowMessage(&window_, MessageText(kEmptyFileMessage) + path);
        return;
    case formats::TAfdFileRead::arNotAfd:
        platform::ShowMessage(&window_, MessageText(kNotAnAfdMessage) + path);
        return;
    case formats::TAfdFileRead::arCanceled:
        return;
    case formats::TAfdFileRead::arRead:
        break;
    }
    // `Error` is passed on even after arRead, so the window can get a file and an error together.
    TAfdWindow window(&window_, std::move(*read->File), read->Error, list_.Text());
    const bool accepted = window.exec() == QDialog::Accepted;
    // Done whichever way the window was closed, and before the list is changed.
    platform::ReturnActivation(&window_);
    // Accepting with nothing picked leaves the list untouched.
    if (accepted && !window.Exclusions().empty()) {
        list_.AppendLines(window.Exclusions());
    }
}

} // namespace morvela::ui
