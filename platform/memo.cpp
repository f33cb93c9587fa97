#include "memo.h"

#include "common_messages.h"
#include "line_numbers.h"
#include "list_layout.h"
#include "list_marks.h"
#include "sheet_messages.h"
#include "text.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace morvela::platform {
namespace {

// The document's own line breaks: it holds neither CR nor LF, so IsLineBreak is not asked.
constexpr bool IsBreak(QChar ch) {
    return ch == QChar::ParagraphSeparator || ch == QChar::LineSeparator;
}

} // namespace

QString ListInput(const QString& text, bool* dropped) {
    QString result;
    result.reserve(text.size());
    bool anyDropped = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (formats::IsLineBreak(ch)) {
            if (ch == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') {
                ++i;
            }
            result.append(QLatin1Char('\n'));
        } else if (formats::IsListCharacter(ch)) {
            result.append(ch);
        } else {
            anyDropped = true;
        }
    }
    if (dropped != nullptr) {
        *dropped = anyDropped;
    }
    return result;
}

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {
    auto* list = new QTextDocument(this);
    list->setDocumentLayout(new TListLayout(list));
    setDocument(list);
    // A new document takes the application's font; the list draws in the window's, which this
    // text area has inherited by now. Later font changes reach the document through Qt.
    list->setDefaultFont(font());
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabChangesFocus(true);
    marks_ = new TListMarks(list);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &TMemo::DescribeCaretLine);
    connect(list, &QTextDocument::contentsChanged, this, &TMemo::DescribeCaretLine);
    connect(marks_, &TListMarks::Settled, this, &TMemo::DescribeCaretLine);

    // As Qt's Code Editor example numbers its lines.
    lineNumbers_ = new TLineNumbers(*this);
    connect(this, &QPlainTextEdit::blockCountChanged, this, &TMemo::PlaceLineNumbers);
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
        if (dy != 0) {
            lineNumbers_->scroll(0, dy);
        } else {
            lineNumbers_->update(0, rect.y(), lineNumbers_->width(), rect.height());
        }
    });
    connect(marks_, &TListMarks::Settled, lineNumbers_, qOverload<>(&QWidget::update));
    PlaceLineNumbers();
}

void TMemo::ForEachShownLine(
    const std::function<bool(const QTextBlock& line, const QRectF& bounds)>& visit) const {
    for (QTextBlock line = firstVisibleBlock(); line.isValid(); line = line.next()) {
        if (!visit(line, blockBoundingGeometry(line).translated(contentOffset()))) {
            return;
        }
    }
}

void TMemo::PlaceLineNumbers() {
    const int width = lineNumbers_->MarginWidth();
    if (viewportMargins().left() != width) {
        setViewportMargins(width, 0, 0, 0);
    }
    const QRect inside = contentsRect();
    lineNumbers_->setGeometry(inside.left(), inside.top(), width, viewport()->height());
}

void TMemo::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    PlaceLineNumbers();
}

void TMemo::changeEvent(QEvent* event) {
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        PlaceLineNumbers();
    }
}

QString TMemo::ProblemsAt(const QPoint& point) const {
    const QTextBlock line = cursorForPosition(point).block();
    const QRectF bounds = blockBoundingGeometry(line).translated(contentOffset());
    if (!line.isValid() || point.y() < bounds.top() || point.y() >= bounds.bottom()) {
        return {}; // below the last line
    }
    const QString problems = marks_->Problems(line);
    return problems.isEmpty() ? marks_->Note(line) : problems;
}

bool TMemo::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString problems = ProblemsAt(help->pos());
        if (problems.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), problems, viewport());
        }
        return true;
    }
    return QPlainTextEdit::viewportEvent(event);
}

void TMemo::DescribeCaretLine() {
    QString problems = marks_->Problems(textCursor().block());
    if (problems.isEmpty()) {
        if (describingProblems_) {
            describingProblems_ = false;
            setAccessibleDescription(ownDescription_);
        }
        return;
    }
    if (!describingProblems_) {
        ownDescription_ = accessibleDescription();
        describingProblems_ = true;
    }
    problems.replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (accessibleDescription() != problems) {
        setAccessibleDescription(problems);
    }
}

void TMemo::paintEvent(QPaintEvent* event) {
    PaintEmptyLineMarks(event->rect());
    QPlainTextEdit::paintEvent(event);
}

// A tinted box two blanks wide with the red wave under it, where the line's text would begin.
void TMemo::PaintEmptyLineMarks(const QRect& area) {
    const QTextCharFormat mark = TListMarks::MarkFormat();
    const qreal width = 2 * QFontMetricsF(font()).horizontalAdvance(QLatin1Char(' '));
    const qreal margin = document()->documentMargin();
    QPainter painter(viewport());
    ForEachShownLine([&](const QTextBlock& line, const QRectF& bounds) {
        if (bounds.top() > area.bottom()) {
            return false;
        }
        if (line.length() > 1 || !marks_->IsMarked(line)) {
            return true;
        }
        const QRectF box(bounds.left() + margin, bounds.top(), width, bounds.height());
        painter.fillRect(box, mark.background());
        QPainterPath wave(QPointF(box.left(), box.bottom() - 2));
        for (qreal x = box.left() + 2; x <= box.right(); x += 2) {
            wave.lineTo(x, box.bottom() - (std::lround(x - box.left()) % 4 == 0 ? 2 : 0));
        }
        painter.setPen(QPen(mark.underlineColor(), 1));
        painter.drawPath(wave);
        return true;
    });
}

void TMemo::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::InsertLineSeparator)) {
        QTextCursor cursor = textCursor();
        cursor.insertBlock();
        setTextCursor(cursor);
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

// The clipboard's line breaks become paragraph breaks here. ListInput also drops what the layout
// would refuse, before it is inserted: the paste then keeps the undo history, which taking
// characters out afterwards has to give up.
void TMemo::insertFromMimeData(const QMimeData* source) {
    if (source == nullptr || !source->hasText()) {
        return;
    }
    if (source->text().contains(QLatin1Char('\t'))) {
        Q_EMIT CellsPasted(source->text());
        return;
    }
    bool dropped = false;
    const QString text = ListInput(source->text(), &dropped);
    if (dropped) {
        QApplication::beep();
    }
    insertPlainText(text);
    ensureCursorVisible();
}

void TMemo::AddContextActions(const QList<QAction*>& actions) {
    contextActions_ += actions;
}

void TMemo::ReplaceLinesAsOneStep(const QList<std::pair<int, QString>>& lines) {
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    for (const auto& [number, text] : lines) {
        const QTextBlock line = document()->findBlockByNumber(number);
        cursor.setPosition(line.position());
        cursor.setPosition(line.position() + line.length() - 1, QTextCursor::KeepAnchor);
        cursor.insertText(text);
    }
    cursor.endEditBlock();
}

// Opened as the text area opens its own menu: it pops up and the handler returns.
void TMemo::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu(event->pos());
    if (menu == nullptr) {
        return;
    }
    Q_EMIT ContextMenuAbout(cursorForPosition(event->pos()).block());
    if (!contextActions_.isEmpty()) {
        menu->addSeparator();
        menu->addActions(contextActions_);
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

std::string TMemoListStore::Text() const {
    const QString raw = memo_.document()->toRawText();
    std::string bytes;
    // One byte a character, one more for each break between the blocks.
    bytes.reserve(static_cast<std::size_t>(raw.size() + memo_.blockCount()));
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

std::string TMemoListStore::Tail(std::size_t count) const {
    const QTextDocument* document = memo_.document();
    // The last position holds the document's closing paragraph mark, not text.
    int position = document->characterCount() - 1;
    std::string tail;
    while (tail.size() < count && position > 0) {
        const QChar ch = document->characterAt(--position);
        if (IsBreak(ch)) {
            tail.insert(0, kLineBreak);
        } else {
            tail.insert(tail.begin(), formats::ToCp1252Char(ch));
        }
    }
    return tail.size() > count ? tail.substr(tail.size() - count) : tail;
}

namespace {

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

bool TMemoListStore::InsertAtEndAsOneStep(std::string_view bytes) {
    QTextDocument* document = memo_.document();
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
    std::string_view rest = bytes;
    bool first = true;
    // A million lines take seconds to lay out: in pieces, the window paints and can be told to
    // stop between them. A few lines go in at once.
    const auto insertPiece = [&](qint64& done) {
        const std::string_view piece =
            rest.substr(0, PieceLength(rest, std::max<std::size_t>(pieces_.Bytes, 1)));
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
    if (bytes.size() <= pieces_.Bytes) {
        insertPiece(done);
    } else if (!RunInPieces(memo_.window(),
                            {formats::MessageText(kAppendingLinesMessage),
                             formats::MessageText(kCancelButton)},
                            static_cast<qint64>(bytes.size()), insertPiece,
                            pieces_.ShowProgressAfter)) {
        if (!first) {
            document->undo();
            document->clearUndoRedoStacks(QTextDocument::RedoStack);
        }
        return false;
    }
    memo_.setTextCursor(cursor); // also scrolls the caret into view
    return true;
}

void TMemoListStore::ReplaceAsOneStep(std::string_view bytes) {
    QTextCursor cursor(memo_.document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(DocumentText(bytes));
    cursor.endEditBlock();
    cursor.movePosition(QTextCursor::Start);
    memo_.setTextCursor(cursor);
}

void TMemoListStore::InsertAtEnd(std::string_view bytes) {
    const QString text = DocumentText(bytes);
    QTextDocument* document = memo_.document();
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
    // Switching undo off drops the history: generated lines never pile up in it.
    document->setUndoRedoEnabled(false);
    cursor.insertText(text);
    document->setUndoRedoEnabled(true);
    memo_.setTextCursor(cursor); // also scrolls the caret into view
}

void TMemoListStore::Clear() {
    memo_.clear();
}

} // namespace morvela::platform
