#include "list_document.h"

#include "common_messages.h"
#include "list_layout.h"
#include "list_marks.h"
#include "sheet_messages.h"
#include "text.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QWidget>

#include <algorithm>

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

void TListDocument::Replace(std::string_view bytes) {
    TCollaboratorList(store_).Replace(bytes);
}

void TListDocument::Open(std::string_view bytes) {
    holdAnnouncement_ = true;
    Replace(bytes);
    MarkSaved();
    holdAnnouncement_ = false;
    Announce();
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
    QTextCursor cursor(text_);
    cursor.select(QTextCursor::Document);
    // Switching undo off drops the history, as it goes when GERAR appends a line.
    text_->setUndoRedoEnabled(false);
    cursor.removeSelectedText();
    text_->setUndoRedoEnabled(true);
    Q_EMIT CaretPlaced(0);
}

bool TListDocument::IsModified() const {
    return text_->isModified();
}

void TListDocument::MarkSaved() {
    text_->setModified(false);
}

// Qt counts the list unmodified again once the undo comes back to where it was saved. A change
// made with the undo off (GERAR, LIMPAR, characters the layout refuses) drops the history that
// way back ran through: after it no undo may reach the saved text, so the saved place is set out
// of reach.
void TListDocument::TextChanged() {
    if (text_->isUndoRedoEnabled()) {
        return;
    }
    const bool held = holdAnnouncement_;
    holdAnnouncement_ = true;
    text_->setModified(false);
    text_->setModified(true);
    holdAnnouncement_ = held;
    Announce();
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
    QTextDocument* document = list_.text_;
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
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
                            {formats::MessageText(kAppendingLinesMessage),
                             formats::MessageText(kCancelButton)},
                            static_cast<qint64>(bytes.size()), insertPiece,
                            list_.pieces_.ShowProgressAfter)) {
        if (!first) {
            document->undo();
            document->clearUndoRedoStacks(QTextDocument::RedoStack);
        }
        return false;
    }
    Q_EMIT list_.CaretPlaced(cursor.position());
    return true;
}

void TListDocument::TStore::ReplaceAsOneStep(std::string_view bytes) {
    QTextCursor cursor(list_.text_);
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(DocumentText(bytes));
    cursor.endEditBlock();
    Q_EMIT list_.CaretPlaced(0);
}

void TListDocument::TStore::InsertAtEnd(std::string_view bytes) {
    const QString text = DocumentText(bytes);
    QTextDocument* document = list_.text_;
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
    // Switching undo off drops the history: generated lines never pile up in it.
    document->setUndoRedoEnabled(false);
    cursor.insertText(text);
    document->setUndoRedoEnabled(true);
    Q_EMIT list_.CaretPlaced(cursor.position());
}

} // namespace morvela::platform
