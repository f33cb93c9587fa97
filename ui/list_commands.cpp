/*
 * Brings files, drops and pasted cells into the list along two routes. A file is read whole and
 * judged: a saved list goes to OpenListBytes, which replaces the list, while other content becomes
 * a sheet for ImportSource, which shows the import window and appends the lines it yields. The
 * routes meet when a file opened as a list does not look like one and the operator agrees to
 * import it. Steps that can fail hand back an empty optional or return early, and the list is
 * changed after all of them, so giving up on the way leaves it as it was.
 */
#include "list_commands.h"

#include "application.h"
#include "common_messages.h"
#include "file_drop.h"
#include "import_window.h"
#include "list_document.h"
#include "list_messages.h"
#include "list_opening.h"
#include "memo.h"
#include "message_box.h"
#include "message_list.h"
#include "open_dialog.h"
#include "sheet_messages.h"
#include "sheet_text.h"
#include "text.h"
#include "waiting_reads.h"
#include "window.h"
#include "workbook.h"

#include <QKeySequence>

#include <optional>

namespace morvela::ui {
namespace {

using formats::MessageText;

// The view borrows the array's characters, so the QByteArray must outlive it and stay unchanged
// meanwhile. The length is passed along, so a zero byte inside a file does not end the view.
std::string_view Bytes(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

// What keeps a workbook from the import, said to the operator; empty when it was read.
std::string WorkbookMessage(formats::TWorkbookResult result) {
    using enum formats::TWorkbookResult;
    // There is no default, so a compiler that checks enum switches points out a result added
    // later. Until it had a case, such a result would reach the empty return and count as read.
    switch (result) {
    case wrRead:
        break;
    case wrNotWorkbook:
        return std::string(kNotWorkbookMessage);
    case wrDamaged:
        return std::string(kDamagedWorkbookMessage);
    case wrPassword:
        return std::string(kPasswordWorkbookMessage);
    case wrOldExcel:
        return std::string(kOldExcelMessage);
    case wrTooLarge:
        return WorkbookTooLargeMessage(formats::kMaxWorkbookInflatedBytes);
    case wrNoRows:
        return std::string(kEmptyWorkbookMessage);
    }
    return {};
}

} // namespace

// The window is the QObject parent and deletes this object when it goes. The initializer list
// moves from inputs, so the body has to use inputs_. The window, the list and the ListView are
// held by reference and must outlive the commands.
TListCommands::TListCommands(const TCommandHost& host, TListCommandInputs inputs)
    : QObject(&host.Window), window_(host.Window), list_(host.List), inputs_(std::move(inputs)) {
    host.AddCommand(kOpenListAction, QKeySequence(Qt::CTRL | Qt::Key_O), [this] { OpenList(); });
    host.AddCommand(kImportAction, QKeySequence(Qt::CTRL | Qt::Key_I), [this] { ImportSheet(); });
    host.AddCommand(kPasteCellsAction, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V),
                    [this] { PasteCells(); });
    // Queued: the import window opens once the paste or drop that brought the cells is over.
    connect(
        &inputs_.ListView, &platform::TMemo::CellsPasted, this,
        [this](const QString& text) {
            platform::Guarded(&window_, [this, &text] { ImportText(text); });
        },
        Qt::QueuedConnection);
    new platform::TFileDrop(window_, [this](const QStringList& paths) {
        platform::Guarded(&window_, [this, &paths] { OpenDroppedFiles(paths); });
    });
}

// The whole file, or nothing once the operator has been told why not.
std::optional<QByteArray> TListCommands::ReadChosenFile(const QString& path) {
    // The size limit goes in with the request, so a file over it comes back as frTooLarge and not
    // as bytes to be measured here.
    formats::TFileRead read = platform::ReadFileBytesWaiting(
        &window_, path, kMaxOpenedFileBytes,
        {MessageText(kReadingFileMessage) + path, MessageText(kCancelButton)});
    switch (read.Result) {
    case formats::TFileRead::frRead:
        return std::move(read.Bytes);
    case formats::TFileRead::frTooLarge:
        platform::ShowMessage(&window_,
                              MessageText(TooLargeFileMessage(kMaxOpenedFileBytes)) + path);
        break;
    // The operator stopped the reading and knows why there is no file, so this case says nothing
    // and shares the empty return below.
    case formats::TFileRead::frCanceled:
        break;
    case formats::TFileRead::frNotRegular:
        platform::ShowMessage(&window_, MessageText(kNotRegularFileMessage) + path);
        break;
    case formats::TFileRead::frUnreadable:
        platform::ShowMessage(&window_, MessageText(kUnreadableFileMessage) + path +
                                            QLatin1Char('\n') + read.Error);
        break;
    }
    return std::nullopt;
}

void TListCommands::ImportSource(formats::TSheetInput source) {
    // The import window has a TIPO of its own, INCLUSÃO each time: the main window's, which GERAR
    // left as the last line needed it, is neither read nor changed.
    const TSheetDefaults defaults{
        TEntryOperation::eoInclusao, inputs_.VerificaDigital(), TPisForm::pfCpf8,
        [](std::u16string_view cell) {
            // The QStringView borrows the cell's characters without copying them; the string
            // returned is a copy that no longer depends on the cell.
            return formats::WithNearestLetters(
                       QStringView(cell.data(), static_cast<qsizetype>(cell.size())))
                .toStdU16String();
        }};
    std::string listText = list_.Text();
    // Counted before listText is moved into the window, after which its value cannot be relied on.
    // This is the number the first imported line will have: 13 when the list holds 12 lines.
    const std::size_t firstNewLine = LineCount(listText) + 1;
    std::string lines;
    std::vector<std::string> summary;
    {
        TImportWindow window(&window_, std::move(source), defaults, inputs_.TipoCaptions,
                             std::move(listText));
        // A first reading canceled inside the constructor leaves no rows to preview, so exec is
        // skipped. Both this way out and the one after exec give the activation back to the main
        // window first.
        if (window.Canceled()) {
            platform::ReturnActivation(&window_);
            return;
        }
        const bool accepted = window.exec() == QDialog::Accepted;
        platform::ReturnActivation(&window_);
        if (!accepted) {
            return;
        }
        // Sheet() returns a reference into the window, so the lines and the summary are built as
        // strings of their own while the window still exists.
        lines = ImportedRecordLines(window.Sheet());
        summary = ImportSummaryLines(window.Sheet(), firstNewLine);
    } // the sheet and its preview are let go before the list grows by its lines
    // When the insertion is given up the list holds none of the lines, and the summary would
    // report an import that did not happen, so it is not shown.
    if (!list_.AppendJoinedLines(lines)) {
        platform::ShowMessage(&window_, MessageText(kImportCanceledMessage));
        return;
    }
    // The first summary line becomes the heading and the rest the body. It is copied because
    // front() refers to the very string that erase overwrites. The summary must hold at least one
    // line.
    const std::string heading = summary.front();
    summary.erase(summary.begin());
    platform::ShowMessageList(&window_, {MessageText(heading), formats::MessageLines(summary), {}});
}

// A workbook's sheets, or a spreadsheet saved as text; nothing once the operator has been told
// why not.
std::optional<formats::TSheetInput> TListCommands::SheetOfFile(const QString& path,
                                                               const QByteArray& bytes) {
    if (formats::IsWorkbookFile(path, bytes)) {
        std::optional<formats::TWorkbook> read = platform::ReadWorkbookWaiting(
            &window_, bytes,
            {MessageText(kReadingWorkbookMessage) + path, MessageText(kCancelButton)});
        // With no workbook at all the command ends without a message of its own. A workbook that
        // came back but cannot be used carries a Result, and that is what gets explained below.
        if (!read) {
            return std::nullopt;
        }
        formats::TWorkbook workbook = std::move(*read);
        // Only wrRead yields an empty message and goes on. TSheetModel depends on this, since its
        // constructor takes sheet 0 without checking that there is one.
        if (const std::string message = WorkbookMessage(workbook.Result); !message.empty()) {
            platform::ShowMessage(&window_, MessageText(message) + path);
            return std::nullopt;
        }
        return workbook;
    }
    formats::TSheetSource source = formats::DecodeSheetFile(bytes);
    // The text is trimmed for the test alone, so a file of nothing but spaces and line breaks
    // counts as empty, while a real sheet keeps its leading blanks.
    if (source.Text.trimmed().isEmpty()) {
        platform::ShowMessage(&window_, MessageText(kEmptyFileMessage) + path);
        return std::nullopt;
    }
    // The test sees the decoded characters and not the raw bytes, so its answer depends on the
    // encoding DecodeSheetFile settled on.
    if (LooksLikeBinary(formats::View(source.Text))) {
        platform::ShowMessage(&window_, MessageText(kBinaryFileMessage) + path +
                                            MessageText(kBinaryFileAdvice));
        return std::nullopt;
    }
    return source;
}

// Does not ask whether the bytes are a saved list, because the callers have settled that.
// OpenListBytes comes here after the operator chose to import, and a second check could send the
// file back to where it came from.
void TListCommands::ImportBytes(const QString& path, const QByteArray& bytes) {
    if (std::optional<formats::TSheetInput> input = SheetOfFile(path, bytes)) {
        ImportSource(std::move(*input));
    }
}

// Cells copied from a spreadsheet: text with no bytes behind it.
void TListCommands::ImportText(QString text) {
    // The encoding is just a label here: the text is already decoded, and the empty first member
    // says there are no bytes to decode again.
    ImportSource(formats::TSheetSource{{}, formats::TTextEncoding::teUtf8, std::move(text)});
}

// The bytes of a list saved again as UTF-8, as Windows-1252, when the operator wants them so and
// every character has a byte, or a nearest letter the operator takes; nothing once the operator
// has been told why not.
std::optional<std::string> TListCommands::FromUtf8List(std::string_view bytes) {
    if (!platform::AskQuestion(&window_, MessageText(kUtf8ListQuestion), MessageText(kYes),
                               MessageText(kNo))) {
        return std::nullopt;
    }
    TUtf8ListConversion conversion = Utf8ListToCp1252(bytes);
    // No unmapped lines means that the conversion is complete, so its bytes are moved out with no
    // further question.
    if (conversion.Unmapped.empty()) {
        return std::move(conversion.Bytes);
    }
    // The mark is dropped first because it has no Windows-1252 byte and would count as one more
    // character to replace.
    const std::string_view text = WithoutUtf8Mark(bytes);
    // Nearest letters are offered when the whole text can be written with them. Otherwise nothing
    // is converted, and the lines with their characters are listed so that the operator can mend
    // the file.
    if (const auto nearest = formats::NearestCp1252(
            QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())))) {
        if (!platform::AskQuestion(&window_,
                                   MessageText(NearestLettersQuestion(conversion.Unmapped)),
                                   MessageText(kYes), MessageText(kNo))) {
            return std::nullopt;
        }
        return formats::ToCp1252(*nearest);
    }
    platform::TMessageList message{MessageText(kUnmappedCharactersHeading), {}, {}};
    for (const TUnmappedLine& line : conversion.Unmapped) {
        message.Lines << MessageText(UnmappedCharactersLine(line.Line, line.Characters));
    }
    platform::ShowMessageList(&window_, message);
    return std::nullopt;
}

void TListCommands::OpenListBytes(const QString& path, const QByteArray& fileBytes) {
    // This view is moved along as the work proceeds: first over fileBytes, then over the converted
    // string, then past a leading mark. The later checks and Open see it in its last position.
    std::string_view bytes = Bytes(fileBytes);
    const TListFileCheck check = CheckListFile(bytes);
    switch (check.Shape) {
    case TListFileShape::lsEmpty:
        platform::ShowMessage(&window_, MessageText(kEmptyFileMessage) + path);
        return;
    case TListFileShape::lsNotAList:
        if (platform::AskQuestion(&window_, MessageText(kNotAListQuestion), MessageText(kYes),
                                  MessageText(kNo))) {
            // The import gets the file's own bytes, so that the sheet's encoding is worked out
            // from them afresh.
            ImportBytes(path, fileBytes);
        }
        return;
    case TListFileShape::lsLongLine:
        platform::ShowMessage(&window_,
                              MessageText(LongListLineMessage(check.Line, kMaxListLineBytes)));
        return;
    case TListFileShape::lsList:
        break;
    }
    // Declared outside the if because bytes looks into this string until list_.Open has run; a
    // string local to the block would be gone by then.
    std::optional<std::string> converted;
    if (IsUtf8BeyondAscii(bytes)) {
        converted = FromUtf8List(bytes);
        if (!converted) {
            return;
        }
        bytes = *converted;
    }
    // A mark before text that is not UTF-8 after all is no part of the list either.
    bytes = WithoutUtf8Mark(bytes);
    // Checked after the conversion and the removal of the mark, on exactly the bytes that Open
    // would receive, so the line reported belongs to the list as it would be opened.
    if (const auto line = FirstLineWithoutText(bytes)) {
        platform::ShowMessage(&window_, MessageText(ListByteMessage(*line)));
        return;
    }
    // Asked last, when nothing else can refuse the file, so the operator does not agree to a
    // replacement that then fails. An empty list has nothing to lose and skips the question.
    if (!list_.IsEmpty() && !platform::AskQuestion(&window_, MessageText(kReplaceListQuestion),
                                                   MessageText(kYes), MessageText(kNo))) {
        return;
    }
    list_.Open(bytes);
}

void TListCommands::ImportFile(const QString& path, bool offerList) {
    const auto bytes = ReadChosenFile(path);
    if (!bytes) {
        return;
    }
    // With offerList (Ctrl+I) the operator asked for a sheet, so opening a saved list needs a yes;
    // a dropped file opens at once. A no ends the command, and the list is not imported as a sheet
    // instead.
    if (IsSavedList(Bytes(*bytes))) {
        if (!offerList || platform::AskQuestion(&window_, MessageText(kOpenAsListQuestion),
                                                MessageText(kYes), MessageText(kNo))) {
            OpenListBytes(path, *bytes);
        }
        return;
    }
    ImportBytes(path, *bytes);
}

// Files dropped together: which one the operator meant is not for the program to guess.
void TListCommands::OpenDroppedFiles(const QStringList& paths) {
    // Exactly one path goes on. The caller must pass at least one, since front() takes the first
    // without checking.
    if (paths.size() > 1) {
        platform::ShowMessage(
            &window_, MessageText(ManyDroppedFilesMessage(static_cast<std::size_t>(paths.size()))));
        return;
    }
    OpenDroppedFile(paths.front());
}

void TListCommands::OpenList() {
    const QString path =
        platform::ExecuteOpenDialog(&window_, MessageText(kOpenListTitle), inputs_.ListFileTypes);
    if (path.isEmpty()) {
        return;
    }
    if (const auto bytes = ReadChosenFile(path)) {
        OpenListBytes(path, *bytes);
    }
}

void TListCommands::ImportSheet() {
    // The patterns narrow what the dialog lists and decide nothing else: whether the chosen file
    // is a list, a workbook or text is judged later from its path and bytes.
    const QList<platform::TFileType> types = {
        {MessageText(kSheetFileType), QStringLiteral("*.csv *.txt *.tsv *.xlsx *.ods")},
        {MessageText(kAllFilesType), QStringLiteral("*.*")}};
    const QString path = platform::ExecuteOpenDialog(&window_, MessageText(kImportTitle), types);
    if (!path.isEmpty()) {
        ImportFile(path, true);
    }
}

void TListCommands::PasteCells() {
    if (std::optional<QString> text = ClipboardCells(&window_)) {
        ImportText(std::move(*text));
    }
}

void TListCommands::OpenDroppedFile(const QString& path) {
    ImportFile(path, false);
}

} // namespace morvela::ui
