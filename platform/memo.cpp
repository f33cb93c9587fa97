#include "memo.h"

#include "list_layout.h"
#include "text.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>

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
        if (IsLineBreak(ch)) {
            if (ch == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') {
                ++i;
            }
            result.append(QLatin1Char('\n'));
        } else if (IsCp1252Char(ch)) {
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
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabChangesFocus(true);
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

// Opened as the text area opens its own menu: it pops up and the handler returns.
void TMemo::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu(event->pos());
    if (menu == nullptr) {
        return;
    }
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
    for (const QChar ch : raw) {
        if (IsBreak(ch)) {
            bytes += kLineBreak;
        } else {
            bytes += ToCp1252Char(ch);
        }
    }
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
            tail.insert(tail.begin(), ToCp1252Char(ch));
        }
    }
    return tail.size() > count ? tail.substr(tail.size() - count) : tail;
}

void TMemoListStore::InsertAtEnd(std::string_view bytes) {
    QString text = FromCp1252(bytes);
    // The document breaks a line with one paragraph mark.
    text.replace(FromCp1252(kLineBreak), QStringLiteral("\n"));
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
