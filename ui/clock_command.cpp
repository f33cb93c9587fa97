#include "clock_command.h"

#include "Unit1.h"
#include "afd_messages.h"
#include "afd_window.h"
#include "collaborator_list.h"
#include "common_messages.h"
#include "memo.h"
#include "message_box.h"
#include "open_dialog.h"
#include "text.h"
#include "wait_progress.h"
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

void CheckClockFile(TForm1& form, const QString& path, const formats::TPieceReader& pieces) {
    // A slow or dead drive never freezes the window: the first piece, which tells what is no AFD,
    // is read with the rest.
    std::optional<formats::TAfdFileRead> read =
        platform::ResultOffTheWindowThread<formats::TAfdFileRead>(
            &form,
            {formats::MessageText(kReadingClockFile) + QLatin1Char(' ') + path,
             formats::MessageText(kCancelButton)},
            [path, pieces](const TProgress& progress) {
                return formats::ReadAfdFile(path, progress, pieces);
            });
    if (!read) {
        return;
    }
    switch (read->Result) {
    case formats::TAfdFileRead::arNotRegular:
        platform::ShowMessage(&form, formats::MessageText(kNotRegularFileMessage) + path);
        return;
    case formats::TAfdFileRead::arUnreadable:
        ShowUnreadable(form, path, read->Error);
        return;
    case formats::TAfdFileRead::arEmpty:
        platform::ShowMessage(&form, formats::MessageText(kEmptyFileMessage) + path);
        return;
    case formats::TAfdFileRead::arNotAfd:
        platform::ShowMessage(&form, formats::MessageText(kNotAnAfdMessage) + path);
        return;
    case formats::TAfdFileRead::arCanceled:
        return;
    case formats::TAfdFileRead::arRead:
        break;
    }
    TAfdWindow window(&form, std::move(*read->File), read->Error,
                      TCollaboratorList(form.Memo1->Store()).Text());
    const bool accepted = window.exec() == QDialog::Accepted;
    platform::ReturnActivation(&form);
    if (accepted && !window.Exclusions().empty()) {
        TCollaboratorList(form.Memo1->Store()).AppendLines(window.Exclusions());
    }
}

} // namespace morvela::ui
