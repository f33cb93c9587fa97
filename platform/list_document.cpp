#include "list_document.h"

#include "common_messages.h"
#include "list_layout.h"
#include "list_marks.h"
#include "list_messages.h"
#include "sheet_messages.h"
#include "text.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <memory>

namespace morvela::platform {
namespace {

// The document's own line breaks: it holds neither CR nor LF, so IsLineBreak is not asked.
constexpr bool IsBreak(QChar ch) {
    return ch == QChar::ParagraphSeparator || ch == QChar::LineSeparator;
}

// The document breaks a line with one paragraph mark, whatever break a file had: CR LF, CR or
// LF, as the list's lines are counted (ForEachLine).
QString DocumentText(std::string_view bytes) {
    QString text = formats::FromCp1252(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// The length of the next piece: `size` bytes or a little more, up to and with a line feed, so
// that no CR LF is cut in two.
std::size_t PieceLength(std::string_view rest, std::size_t size) {
    if (rest.size() <= size) {
        return rest.size();
    }
    const std::size_t lineFeed = rest.find('\n', size - 1);
    return lineFeed == std::string_view::npos ? rest.size() : lineFeed + 1;
}

} // namespace

std::string ListBytes(const QTextDocument& text) {
    return ListBytesOfRawText(text.toRawText(), static_cast<std::size_t>(text.blockCount()));
}

std::string ListBytesOfRawText(QStringView raw, std::size_t lines) {
    std::string bytes;
    // One byte a character, one more for each break between the lines.
    bytes.reserve(static_cast<std::size_t>(raw.size()) + lines);
    bool first = true;
    formats::ForEachRawLine(raw, [&](std::string_view line) {
        if (!first) {
            bytes += kLineBreak;
        }
        first = false;
        bytes += line;
    });
    return bytes;
}

TListDocument::TListDocument(QWidget* window)
    : QObject(window), window_(window), text_(new QTextDocument(this)) {
    text_->setDocumentLayout(new TListLayout(text_));
    marks_ = new TListMarks(text_);
    connect(text_, &QTextDocument::contentsChanged, this, &TListDocument::TextChanged);
    connect(text_, &QTextDocument::modificationChanged, this, &TListDocument::Announce);
}

QString TListDocument::RawText() const {
    return text_->toRawText();
}

bool TListDocument::IsEmpty() const {
    return text_->isEmpty();
}

int TListDocument::LineCount() const {
    return text_->blockCount();
}

QString TListDocument::LineText(int number) const {
    return text_->findBlockByNumber(number).text();
}

void TListDocument::AppendLine(std::string_view line) {
    TCollaboratorList(store_).AppendLine(line);
}

bool TListDocument::AppendLines(const std::vector<std::string>& lines) {
    return TCollaboratorList(store_).AppendLines(lines);
}

bool TListDocument::AppendJoinedLines(std::string_view lines) {
    return TCollaboratorList(store_).AppendJoinedLines(lines);
}

bool TListDocument::Replace(std::string_view bytes) {
    return TCollaboratorList(store_).Replace(bytes);
}

bool TListDocument::Open(std::string_view bytes) {
    holdAnnouncement_ = true;
    const bool opened = Replace(bytes);
    if (opened) {
        MarkSaved();
    }
    holdAnnouncement_ = false;
    Announce();
    return opened;
}

void TListDocument::ReplaceLines(const QList<std::pair<int, QString>>& lines) {
    QTextCursor cursor(text_);
    cursor.beginEditBlock();
    for (const auto& [number, text] : lines) {
        const QTextBlock line = text_->findBlockByNumber(number);
        cursor.setPosition(line.position());
        cursor.setPosition(line.position() + line.length() - 1, QTextCursor::KeepAnchor);
        cursor.insertText(text);
    }
    cursor.endEditBlock();
}

void TListDocument::Clear() {
    if (!text_->isEmpty()) { // an empty step would be one more Ctrl+Z that does nothing
        MakeRoomInHistory(static_cast<std::size_t>(text_->characterCount()));
        QTextCursor cursor(text_);
        cursor.beginEditBlock();
        cursor.select(QTextCursor::Document);
        cursor.removeSelectedText();
        cursor.endEditBlock();
    }
    Q_EMIT CaretPlaced(0);
}

bool TListDocument::SaveAs(const QString& path) {
    // The window paints while the file is written, and the text area may change its text as it
    // lays it out: the bytes are taken now, on the window's thread.
    const auto bytes = std::make_shared<const std::string>(Text());
    const std::filesystem::path file = formats::ToFileSystemPath(path);
    const TWriteRequest write = saveWrite_.Write;
    const bool saved = RunOffTheWindowThread(
        window_,
        {formats::MessageText(kSavingListMessage) + path, formats::MessageText(kCancelButton)},
        [bytes, file, write](const TProgress& progress, const THoldOn& holdOn) {
            // The whole length is the last word before the file takes the old one's place: from
            // there, giving up would leave neither file whole.
            SaveListFile(file, *bytes, write, [&](std::int64_t done, std::int64_t total) {
                return done == total ? holdOn() : progress(done, total);
            });
        },
        saveWrite_.ShowProgressAfter, TOnCancel::ocWaitForIt);
    if (saved) {
        MarkSaved();
    }
    return saved;
}

bool TListDocument::IsModified() const {
    return text_->isModified();
}

void TListDocument::MarkSaved() {
    text_->setModified(false);
}

// Qt counts the list unmodified again once the undo comes back to where it was saved. A change
// made with the undo off (characters the layout refuses) drops the history that way back ran
// through: after it no undo may reach the saved text, so the saved place is set out
// of reach.
void TListDocument::TextChanged() {
    if (!text_->isUndoRedoEnabled()) {
        SetModifiedAnew(true);
    }
}

// Qt keeps the saved place as a depth in the history and moves it only when the state changes:
// passing through the other state puts it at the history's present, which makes a saved place
// the undo ran through out of reach, and one the history lost start again here.
void TListDocument::SetModifiedAnew(bool modified) {
    const bool held = holdAnnouncement_;
    holdAnnouncement_ = true;
    text_->setModified(!modified);
    text_->setModified(modified);
    holdAnnouncement_ = held;
    Announce();
}

void TListDocument::MakeRoomInHistory(std::size_t bytes) {
    if (!text_->isUndoAvailable()) {
        historyBytes_ = bytes;
        return;
    }
    historyBytes_ += bytes;
    if (historyBytes_ <= historyLimit_) {
        return;
    }
    historyBytes_ = bytes;
    const bool modified = text_->isModified();
    text_->clearUndoRedoStacks();
    SetModifiedAnew(modified);
}

void TListDocument::Announce() {
    if (holdAnnouncement_ || modified_ == text_->isModified()) {
        return;
    }
    modified_ = text_->isModified();
    Q_EMIT ModifiedChanged(modified_);
}

std::string TListDocument::TStore::Tail(std::size_t count) const {
    const QTextDocument& document = *list_.text_;
    // The last position holds the document's closing paragraph mark, not text.
    int position = document.characterCount() - 1;
    std::string tail;
    while (tail.size() < count && position > 0) {
        const QChar ch = document.characterAt(--position);
        if (IsBreak(ch)) {
            tail.insert(0, kLineBreak);
        } else {
            tail.insert(tail.begin(), formats::ToCp1252Char(ch));
        }
    }
    return tail.size() > count ? tail.substr(tail.size() - count) : tail;
}

bool TListDocument::TStore::InsertAtEndAsOneStep(std::string_view bytes) {
    if (!PutAsOneStep(list_.text_->characterCount() - 1, bytes, kAppendingLinesMessage)) {
        return false;
    }
    Q_EMIT list_.CaretPlaced(list_.text_->characterCount() - 1);
    return true;
}

bool TListDocument::TStore::ReplaceAsOneStep(std::string_view bytes) {
    if (bytes.empty() && list_.IsEmpty()) {
        Q_EMIT list_.CaretPlaced(0);
        return true;
    }
    if (!PutAsOneStep(0, bytes, kOpeningListMessage)) {
        return false;
    }
    Q_EMIT list_.CaretPlaced(0);
    return true;
}

bool TListDocument::TStore::PutAsOneStep(int from, std::string_view bytes,
                                         std::string_view waitLabel) {
    QTextDocument* document = list_.text_;
    QTextCursor cursor(document);
    cursor.setPosition(from);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    list_.MakeRoomInHistory(
        bytes.size() + static_cast<std::size_t>(cursor.selectionEnd() - cursor.selectionStart()));
    std::string_view rest = bytes;
    bool first = true;
    // A million lines take seconds to lay out: in pieces, the window paints and can be told to
    // stop between them. A few lines go in at once.
    const auto insertPiece = [&](qint64& done) {
        const std::string_view piece =
            rest.substr(0, PieceLength(rest, std::max<std::size_t>(list_.pieces_.Bytes, 1)));
        if (first) {
            cursor.beginEditBlock();
        } else {
            cursor.joinPreviousEditBlock(); // one step for the undo, however many pieces
        }
        first = false;
        cursor.insertText(DocumentText(piece));
        cursor.endEditBlock();
        rest.remove_prefix(piece.size());
        done = static_cast<qint64>(bytes.size() - rest.size());
        return rest.empty();
    };
    qint64 done = 0;
    if (bytes.size() <= list_.pieces_.Bytes) {
        insertPiece(done);
    } else if (!RunInPieces(list_.window_,
                            {formats::MessageText(waitLabel), formats::MessageText(kCancelButton)},
                            static_cast<qint64>(bytes.size()), insertPiece,
                            list_.pieces_.ShowProgressAfter)) {
        if (!first) {
            document->undo();
            document->clearUndoRedoStacks(QTextDocument::RedoStack);
        }
        return false;
    }
    return true;
}

void TListDocument::TStore::InsertAtEnd(std::string_view bytes) {
    list_.MakeRoomInHistory(bytes.size());
    QTextCursor cursor(list_.text_);
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    cursor.insertText(DocumentText(bytes));
    cursor.endEditBlock();
    Q_EMIT list_.CaretPlaced(cursor.position());
}

} // namespace morvela::platform
