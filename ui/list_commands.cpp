#include "list_commands.h"

#include "Unit1.h"
#include "application.h"
#include "collaborator_list.h"
#include "common_messages.h"
#include "file_drop.h"
#include "import_window.h"
#include "list_messages.h"
#include "list_opening.h"
#include "memo.h"
#include "message_box.h"
#include "message_list.h"
#include "open_dialog.h"
#include "radio_group.h"
#include "save_dialog.h"
#include "sheet_messages.h"
#include "sheet_text.h"
#include "text.h"
#include "waiting_reads.h"
#include "window.h"
#include "workbook.h"

#include <QCheckBox>
#include <QKeySequence>

#include <optional>

namespace morvela::ui {
namespace {

using formats::MessageText;

std::string_view Bytes(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

// The whole file, or nothing once the operator has been told why not.
std::optional<QByteArray> ReadChosenFile(TForm1& form, const QString& path) {
    formats::TFileRead read = platform::ReadFileBytesWaiting(
        &form, path, kMaxOpenedFileBytes,
        {formats::MessageText(kReadingFileMessage) + path, formats::MessageText(kCancelButton)});
    switch (read.Result) {
    case formats::TFileRead::frRead:
        return std::move(read.Bytes);
    case formats::TFileRead::frTooLarge:
        platform::ShowMessage(&form, formats::MessageText(kTooLargeFileMessage) + path);
        break;
    case formats::TFileRead::frCanceled:
        break;
    case formats::TFileRead::frNotRegular:
        platform::ShowMessage(&form, formats::MessageText(kNotRegularFileMessage) + path);
        break;
    case formats::TFileRead::frUnreadable:
        platform::ShowMessage(&form, formats::MessageText(kUnreadableFileMessage) + path +
                                         QLatin1Char('\n') + read.Error);
        break;
    }
    return std::nullopt;
}

void ImportSource(TForm1& form, formats::TSheetInput source) {
    // The import window has a TIPO of its own, INCLUSÃO each time: the main window's, which GERAR
    // left as the last line needed it, is neither read nor changed.
    const TSheetDefaults defaults{TEntryOperation::eoInclusao, form.CheckBox1->isChecked()};
    TCollaboratorList list(form.Memo1->Store());
    std::string listText = list.Text();
    const std::size_t firstNewLine = LineCount(listText) + 1;
    std::string lines;
    std::vector<std::string> summary;
    {
        TImportWindow window(&form, std::move(source), defaults, form.RadioGroup1->ItemCaptions(),
                             std::move(listText));
        if (window.Canceled()) {
            platform::ReturnActivation(&form);
            return;
        }
        const bool accepted = window.exec() == QDialog::Accepted;
        platform::ReturnActivation(&form);
        if (!accepted) {
            return;
        }
        lines = ImportedRecordLines(window.Sheet());
        summary = ImportSummaryLines(window.Sheet(), firstNewLine);
    } // the sheet and its preview are let go before the list grows by its lines
    if (!list.AppendJoinedLines(lines)) {
        platform::ShowMessage(&form, formats::MessageText(kImportCanceledMessage));
        return;
    }
    const std::string heading = summary.front();
    summary.erase(summary.begin());
    platform::ShowMessageList(&form,
                              {formats::MessageText(heading), formats::MessageLines(summary), {}});
}

// What keeps a workbook from the import, said to the operator; empty when it was read.
std::string_view WorkbookMessage(formats::TWorkbookResult result) {
    using enum formats::TWorkbookResult;
    switch (result) {
    case wrRead:
        break;
    case wrNotWorkbook:
        return kNotWorkbookMessage;
    case wrDamaged:
        return kDamagedWorkbookMessage;
    case wrPassword:
        return kPasswordWorkbookMessage;
    case wrOldExcel:
        return kOldExcelMessage;
    case wrTooLarge:
        return kWorkbookTooLargeMessage;
    case wrNoRows:
        return kEmptyWorkbookMessage;
    }
    return {};
}

// A workbook's sheets, or a spreadsheet saved as text; nothing once the operator has been told
// why not.
std::optional<formats::TSheetInput> SheetOfFile(TForm1& form, const QString& path,
                                                const QByteArray& bytes) {
    if (formats::IsWorkbookFile(path, bytes)) {
        std::optional<formats::TWorkbook> read =
            platform::ReadWorkbookWaiting(&form, bytes,
                                          {formats::MessageText(kReadingWorkbookMessage) + path,
                                           formats::MessageText(kCancelButton)});
        if (!read) {
            return std::nullopt;
        }
        formats::TWorkbook workbook = std::move(*read);
        if (const std::string_view message = WorkbookMessage(workbook.Result); !message.empty()) {
            platform::ShowMessage(&form, formats::MessageText(message) + path);
            return std::nullopt;
        }
        return workbook;
    }
    formats::TSheetSource source = formats::DecodeSheetFile(bytes);
    if (source.Text.trimmed().isEmpty()) {
        platform::ShowMessage(&form, formats::MessageText(kEmptyFileMessage) + path);
        return std::nullopt;
    }
    if (LooksLikeBinary(formats::View(source.Text))) {
        platform::ShowMessage(&form, formats::MessageText(kBinaryFileMessage) + path +
                                         formats::MessageText(kBinaryFileAdvice));
        return std::nullopt;
    }
    return source;
}

void ImportBytes(TForm1& form, const QString& path, const QByteArray& bytes) {
    if (std::optional<formats::TSheetInput> input = SheetOfFile(form, path, bytes)) {
        ImportSource(form, std::move(*input));
    }
}

// Cells copied from a spreadsheet: text with no bytes behind it.
void ImportText(TForm1& form, QString text) {
    ImportSource(form, formats::TSheetSource{{}, formats::TTextEncoding::teUtf8, std::move(text)});
}

// The bytes of a list saved again as UTF-8, as Windows-1252, when the operator wants them so and
// every character has a byte; nothing once the operator has been told why not.
std::optional<std::string> FromUtf8List(TForm1& form, std::string_view bytes) {
    if (!platform::AskQuestion(&form, formats::MessageText(kUtf8ListQuestion),
                               formats::MessageText(kYes), formats::MessageText(kNo))) {
        return std::nullopt;
    }
    TUtf8ListConversion conversion = Utf8ListToCp1252(bytes);
    if (conversion.Unmapped.empty()) {
        return std::move(conversion.Bytes);
    }
    platform::TMessageList message{formats::MessageText(kUnmappedCharactersHeading), {}, {}};
    for (const TUnmappedLine& line : conversion.Unmapped) {
        message.Lines << formats::MessageText(UnmappedCharactersLine(line.Line, line.Characters));
    }
    platform::ShowMessageList(&form, message);
    return std::nullopt;
}

void OpenListBytes(TForm1& form, const QString& path, const QByteArray& fileBytes) {
    std::string_view bytes = Bytes(fileBytes);
    const TListFileCheck check = CheckListFile(bytes);
    switch (check.Shape) {
    case TListFileShape::lsEmpty:
        platform::ShowMessage(&form, formats::MessageText(kEmptyFileMessage) + path);
        return;
    case TListFileShape::lsNotAList:
        if (platform::AskQuestion(&form, formats::MessageText(kNotAListQuestion),
                                  formats::MessageText(kYes), formats::MessageText(kNo))) {
            ImportBytes(form, path, fileBytes);
        }
        return;
    case TListFileShape::lsLongLine:
        platform::ShowMessage(
            &form, formats::MessageText(LongListLineMessage(check.Line, kMaxListLineBytes)));
        return;
    case TListFileShape::lsList:
        break;
    }
    std::optional<std::string> converted;
    if (IsUtf8BeyondAscii(bytes)) {
        converted = FromUtf8List(form, bytes);
        if (!converted) {
            return;
        }
        bytes = *converted;
    }
    // A mark before text that is not UTF-8 after all is no part of the list either.
    bytes = WithoutUtf8Mark(bytes);
    if (const auto line = FirstLineWithoutText(bytes)) {
        platform::ShowMessage(&form, formats::MessageText(ListByteMessage(*line)));
        return;
    }
    TListStore& store = form.Memo1->Store();
    if (!store.Tail(1).empty() &&
        !platform::AskQuestion(&form, formats::MessageText(kReplaceListQuestion),
                               formats::MessageText(kYes), formats::MessageText(kNo))) {
        return;
    }
    TCollaboratorList(store).Replace(bytes);
}

void ImportFile(TForm1& form, const QString& path, bool offerList) {
    const auto bytes = ReadChosenFile(form, path);
    if (!bytes) {
        return;
    }
    if (IsSavedList(Bytes(*bytes))) {
        if (!offerList ||
            platform::AskQuestion(&form, formats::MessageText(kOpenAsListQuestion),
                                  formats::MessageText(kYes), formats::MessageText(kNo))) {
            OpenListBytes(form, path, *bytes);
        }
        return;
    }
    ImportBytes(form, path, *bytes);
}

// Files dropped together: which one the operator meant is not for the program to guess.
void OpenDroppedFiles(TForm1& form, const QStringList& paths) {
    if (paths.size() > 1) {
        platform::ShowMessage(&form, formats::MessageText(ManyDroppedFilesMessage(
                                         static_cast<std::size_t>(paths.size()))));
        return;
    }
    OpenDroppedFile(form, paths.front());
}

} // namespace

void InstallListCommands(TForm1& form) {
    form.AddCommand(kOpenListAction, QKeySequence(Qt::CTRL | Qt::Key_O),
                    [&form] { OpenListCommand(form); });
    form.AddCommand(kImportAction, QKeySequence(Qt::CTRL | Qt::Key_I),
                    [&form] { ImportSheetCommand(form); });
    form.AddCommand(kPasteCellsAction, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V),
                    [&form] { PasteCellsCommand(form); });
    // Queued: the import window opens once the paste or drop that brought the cells is over.
    QObject::connect(
        form.Memo1, &platform::TMemo::CellsPasted, &form,
        [&form](const QString& text) {
            platform::Guarded(&form, [&form, &text] { ImportText(form, text); });
        },
        Qt::QueuedConnection);
    new platform::TFileDrop(form, [&form](const QStringList& paths) {
        platform::Guarded(&form, [&form, &paths] { OpenDroppedFiles(form, paths); });
    });
}

void OpenListCommand(TForm1& form) {
    const QString path = platform::ExecuteOpenDialog(&form, formats::MessageText(kOpenListTitle),
                                                     form.SaveDialog1->FileTypes());
    if (path.isEmpty()) {
        return;
    }
    if (const auto bytes = ReadChosenFile(form, path)) {
        OpenListBytes(form, path, *bytes);
    }
}

void ImportSheetCommand(TForm1& form) {
    const QList<platform::TFileType> types = {
        {formats::MessageText(kSheetFileType), QStringLiteral("*.csv *.txt *.tsv *.xlsx *.ods")},
        {formats::MessageText(kAllFilesType), QStringLiteral("*.*")}};
    const QString path =
        platform::ExecuteOpenDialog(&form, formats::MessageText(kImportTitle), types);
    if (!path.isEmpty()) {
        ImportFile(form, path, true);
    }
}

void PasteCellsCommand(TForm1& form) {
    if (std::optional<QString> text = ClipboardCells(&form)) {
        ImportText(form, std::move(*text));
    }
}

void OpenDroppedFile(TForm1& form, const QString& path) {
    ImportFile(form, path, false);
}

} // namespace morvela::ui
