/*
 * Shows the list's document and ties the caret, the mouse, the margin and the painting to its
 * marks. A line's problems reach the user as a tooltip under the mouse and as the accessible
 * description at the caret, refreshed on caret moves, text changes and settlings. Typed line
 * separators and pasted text are turned into paragraph breaks before they enter the document,
 * while text with tabs is handed out through a signal instead.
 */
#include "memo.h"

#include "line_numbers.h"
#include "list_document.h"
#include "list_marks.h"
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
QString ListInput(const QString& text, bool* dropped) {
    QString result;
    result.reserve(text.size());
    bool anyDropped = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (formats::IsLineBreak(ch)) {
            // CR LF is one break; counted as two, it would put an empty line after each pasted
            // line.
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

TMemo::TMemo(TListDocument& list, QWidget* parent) : QPlainTextEdit(parent), marks_(&list.Marks()) {
    // Comes first, so that document() below means the list's document and not the one the base
    // class made for itself.
    setDocument(&list.TextDocument());
    // A new document takes the application's font; the list draws in the window's, which this
    // text area has inherited by now. Later font changes reach the document through Qt.
    document()->setDefaultFont(font());
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabChangesFocus(true);
    connect(&list, &TListDocument::CaretPlaced, this, [this](int position) {
        QTextCursor caret(document());
        caret.setPosition(position);
        setTextCursor(caret); // also scrolls the caret into view
    });
    // The text can change under a caret that stays, and a settling can change the problems of a
    // line nobody touched, so a caret move alone is not enough.
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &TMemo::DescribeCaretLine);
    connect(document(), &QTextDocument::contentsChanged, this, &TMemo::DescribeCaretLine);
    connect(marks_, &TListMarks::Settled, this, &TMemo::DescribeCaretLine);

    // As Qt's Code Editor example numbers its lines.
    lineNumbers_ = new TLineNumbers(*this);
    connect(this, &QPlainTextEdit::blockCountChanged, this, &TMemo::PlaceLineNumbers);
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
        // A scroll moves the margin's pixels by the same distance as the text; any other update
        // redraws just the strip of the margin beside it.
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
    // Does not stop at the viewport's bottom by itself: `visit` has to answer false there, or the
    // walk goes on to the end of the list.
    for (QTextBlock line = firstVisibleBlock(); line.isValid(); line = line.next()) {
        if (!visit(line, blockBoundingGeometry(line).translated(contentOffset()))) {
            return;
        }
    }
}

void TMemo::PlaceLineNumbers() {
    const int width = lineNumbers_->MarginWidth();
    // New margins resize the viewport, which leads back here through resizeEvent; the test ends
    // that round.
    if (viewportMargins().left() != width) {
        setViewportMargins(width, 0, 0, 0);
    }
    const QRect inside = contentsRect();
    // The viewport's height leaves out the horizontal scroll bar, so the margin ends where the
    // text does.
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
    // cursorForPosition answers with the nearest line, even for a point in the blank space under
    // the text. With a single line from 0 to 16, y 15 is on it, while 16 and 40 are not.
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
            // Otherwise the tooltip of a line the mouse has left could stay up.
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
    // Saved only on the way in from a line without problems. Saved again between two marked lines,
    // it would take the first one's problems for the memo's own description.
    if (!describingProblems_) {
        ownDescription_ = accessibleDescription();
        describingProblems_ = true;
    }
    problems.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Setting a description notifies assistive tools, and this runs at each key press, so an equal
    // text is not set again.
    if (accessibleDescription() != problems) {
        setAccessibleDescription(problems);
    }
}

void TMemo::paintEvent(QPaintEvent* event) {
    // The tint goes under what the base class draws, such as the caret. The painter used there has
    // ended by the time the base class opens its own on the same viewport.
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
        // length() counts the paragraph separator, so an empty line has length 1.
        if (line.length() > 1 || !marks_->IsMarked(line)) {
            return true;
        }
        const QRectF box(bounds.left() + margin, bounds.top(), width, bounds.height());
        painter.fillRect(box, mark.background());
        QPainterPath wave(QPointF(box.left(), box.bottom() - 2));
        for (qreal x = box.left() + 2; x <= box.right(); x += 2) {
            // Zigzags between 2 pixels above the bottom and the bottom itself: offsets 0, 4 and 8
            // are up, 2 and 6 down. Rounding keeps this right when box.left() is a fraction.
            wave.lineTo(x, box.bottom() - (std::lround(x - box.left()) % 4 == 0 ? 2 : 0));
        }
        painter.setPen(QPen(mark.underlineColor(), 1));
        painter.drawPath(wave);
        return true;
    });
}

void TMemo::keyPressEvent(QKeyEvent* event) {
    // The base class would put a line separator inside the same block, and the list would go on
    // counting it as one line.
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
    // Tested before ListInput, which drops tabs: cells 12 and 34 would come out as 1234. The
    // signal carries the text as it came.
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

// Opened as the text area opens its own menu: it pops up and the handler returns.
void TMemo::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu(event->pos());
    if (menu == nullptr) {
        return;
    }
    // Sent before the commands are added and the menu opens, so they can be set for the line under
    // the mouse, which need not be the caret's line.
    Q_EMIT ContextMenuAbout(cursorForPosition(event->pos()).block());
    if (!contextActions_.isEmpty()) {
        menu->addSeparator();
        menu->addActions(contextActions_);
    }
    // popup returns at once, so the menu has to delete itself on closing. The added actions are
    // not its own and stay for the next menu.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

} // namespace morvela::platform
