#include "clock_command.h"

#include "Unit1.h"
#include "afd_messages.h"
#include "afd_window.h"
#include "collaborator_list.h"
#include "common_messages.h"
#include "file_pieces.h"
#include "memo.h"
#include "message_box.h"
#include "open_dialog.h"
#include "text.h"
#include "window.h"

#include <QKeySequence>

namespace morvela::ui {
namespace {

using formats::MessageText;

void ShowUnreadable(TForm1& form, const QString& path, const QString& error) {
    platform::ShowMessage(&form, formats::MessageText(kUnreadableFileMessage) + path +
                                     QLatin1Char('\n') + error);
}

} // namespace

void InstallClockCommand(TForm1& form) {
    form.AddCommand(kCheckClockCaption, QKeySequence(Qt::CTRL | Qt::Key_R),
                    [&form] { CheckClockCommand(form); });
}

void CheckClockCommand(TForm1& form) {
    const QList<platform::TFileType> types = {
        {formats::MessageText(kClockFileType), QStringLiteral("*.txt *.afd")},
        {formats::MessageText(kAllFilesType), QStringLiteral("*.*")}};
    const QString path =
        platform::ExecuteOpenDialog(&form, formats::MessageText(kClockFileTitle), types);
    if (!path.isEmpty()) {
        CheckClockFile(form, path);
    }
}

void CheckClockFile(TForm1& form, const QString& path) {
    const formats::TReadableFile readable = formats::CheckReadableFile(path);
    if (readable.NotRegular) {
        platform::ShowMessage(&form, formats::MessageText(kNotRegularFileMessage) + path);
        return;
    }
    if (!readable.Readable) {
        ShowUnreadable(form, path, readable.Error);
        return;
    }
    // What is no AFD is told from its first piece, before any window opens.
    bool startsLikeAfd = false;
    bool empty = true;
    const formats::TPiecesRead start = formats::ReadFileInPieces(path, [&](std::string_view piece) {
        empty = false;
        startsLikeAfd = StartsLikeAfd(piece);
        return false;
    });
    if (!start.Error.isEmpty()) {
        ShowUnreadable(form, path, start.Error);
        return;
    }
    if (empty) {
        platform::ShowMessage(&form, formats::MessageText(kEmptyFileMessage) + path);
        return;
    }
    if (!startsLikeAfd) {
        platform::ShowMessage(&form, formats::MessageText(kNotAnAfdMessage) + path);
        return;
    }
    TAfdWindow window(&form, path, TCollaboratorList(form.Memo1->Store()).Text(), readable.Size);
    const bool accepted = window.exec() == QDialog::Accepted;
    platform::ReturnActivation(&form);
    switch (window.Outcome()) {
    case TAfdWindow::TOutcome::aoUnreadable:
        ShowUnreadable(form, path, window.Error());
        return;
    case TAfdWindow::TOutcome::aoNotAfd:
        platform::ShowMessage(&form, formats::MessageText(kNotAnAfdMessage) + path);
        return;
    default:
        break;
    }
    if (accepted && !window.Exclusions().empty()) {
        TCollaboratorList(form.Memo1->Store()).AppendLines(window.Exclusions());
    }
}

} // namespace morvela::ui
