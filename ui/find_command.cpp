/*
 * Searches the list for a pattern regardless of case and accents, and selects what it finds.
 * Pattern and lines go through the same folding, which also records where each folded character
 * came from, so that a match in folded text can be turned back into a selection in the real one.
 * The list's own selection is the only search state: each search starts from it and replaces it.
 * The bar reacts to its buttons and, through an event filter, to keys in its field and to the
 * list's resizing.
 */
#include "find_command.h"

#include "common_messages.h"
#include "text.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <vector>

namespace morvela::ui {

using formats::MessageText;

namespace {

// A block's text folded, with where each folded character came from in the block.
struct TFolded {
    QString Text;
    // Runs parallel to `Text`: From[i] is the position in the block that Text[i] came from. It
    // never decreases, but may repeat or skip positions.
    std::vector<int> From;
};

// Folds one character at a time so that each result can be traced to its source: "São" gives "sao"
// with From 0, 1, 2. A character may give several entries, as a Hangul syllable does when
// decomposed, and a combining mark standing alone gives none.
TFolded Fold(const QString& text) {
    TFolded folded;
    folded.Text.reserve(text.size());
    folded.From.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QString decomposed = QString(text[i]).normalized(QString::NormalizationForm_D);
        for (const QChar part : decomposed) {
            if (part.category() == QChar::Mark_NonSpacing) {
                continue;
            }
            for (const QChar c : QString(part).toCaseFolded()) {
                folded.Text += c;
                folded.From.push_back(static_cast<int>(i));
            }
        }
    }
    return folded;
}

// The match in `block` at or after (or, going back, before) `from` in the block, as a selection.
QTextCursor MatchIn(const QTextBlock& block, const QString& pattern, int from, bool forward) {
    const TFolded folded = Fold(block.text());
    qsizetype at = -1;
    if (forward) {
        std::size_t start = 0;
        // `from` counts characters of the block, while indexOf needs an index into the folded
        // text; the two can differ, so it is looked up through `From`.
        while (start < folded.From.size() && folded.From[start] < from) {
            ++start;
        }
        at = folded.Text.indexOf(pattern, static_cast<qsizetype>(start));
    } else {
        // Goes through the matches from the last one back until one starts before `from`. After a
        // match at 0 the search must stop: lastIndexOf takes -1 as the last character and would
        // start over without end.
        for (qsizetype i = folded.Text.lastIndexOf(pattern); i >= 0;
             i = i > 0 ? folded.Text.lastIndexOf(pattern, i - 1) : -1) {
            if (folded.From[static_cast<std::size_t>(i)] < from) {
                at = i;
                break;
            }
        }
    }
    if (at < 0) {
        return {};
    }
    // Needs a pattern of at least one character, which Find makes sure of.
    const auto last = static_cast<std::size_t>(at + pattern.size() - 1);
    const int start = folded.From[static_cast<std::size_t>(at)];
    int end = folded.From[last] + 1;
    // A character that folded into more than one keeps all of it in the selection.
    while (end < block.length() - 1 && last + 1 < folded.From.size() &&
           folded.From[last + 1] < end) {
        ++end;
    }
    QTextCursor cursor(block);
    cursor.setPosition(block.position() + start);
    cursor.setPosition(block.position() + end, QTextCursor::KeepAnchor);
    return cursor;
}

} // namespace

QString FoldedForFinding(const QString& text) {
    return Fold(text).Text;
}

TFindBar::TFindBar(QWidget& window, QPlainTextEdit& listView)
    : QFrame(&window), listView_(listView), pattern_(new QLineEdit(this)),
      previous_(new QPushButton(MessageText(kFindPrevious), this)),
      next_(new QPushButton(MessageText(kFindNext), this)) {
    setObjectName(QStringLiteral("FindBar"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    pattern_->setPlaceholderText(MessageText(kFindPlaceholder));
    pattern_->setAccessibleName(MessageText(kFindPlaceholder));
    pattern_->setAccessibleDescription(MessageText(kFindDescription));
    pattern_->installEventFilter(this);
    for (QPushButton* button : {previous_, next_}) {
        button->setAutoDefault(false);
        // A click on a button leaves the focus in the field, so Enter and Esc go on working there.
        button->setFocusPolicy(Qt::NoFocus);
    }
    connect(next_, &QPushButton::clicked, this, [this] { Find(true); });
    connect(previous_, &QPushButton::clicked, this, [this] { Find(false); });
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(pattern_, 1);
    layout->addWidget(previous_);
    layout->addWidget(next_);
    listView_.installEventFilter(this);
    // Hidden explicitly, or the bar would appear along with its parent window.
    hide();
}

void TFindBar::Place() {
    const QRect list = listView_.geometry();
    // Half the list's width, but no narrower than the bar needs and no wider than the list: with a
    // hint of 250, a list of 600 gives 300, one of 400 gives 250 and one of 200 gives 200.
    const int width = std::min(list.width(), std::max(sizeHint().width(), list.width() / 2));
    const int scrollBar =
        listView_.verticalScrollBar()->isVisible() ? listView_.verticalScrollBar()->width() : 0;
    setGeometry(list.right() - scrollBar - width, list.top() + 1, width, sizeHint().height());
}

void TFindBar::Open() {
    // Placed anew at each opening, because the event filter ignores the list's resizing while the
    // bar is hidden.
    Place();
    show();
    raise();
    pattern_->setFocus(Qt::ShortcutFocusReason);
    pattern_->selectAll();
}

void TFindBar::Close() {
    hide();
    listView_.setFocus(Qt::OtherFocusReason);
}

bool TFindBar::Find(bool forward) {
    const QString pattern = FoldedForFinding(pattern_->text());
    // Tested after folding: a text of nothing but combining marks is empty by then too.
    if (pattern.isEmpty()) {
        return false;
    }
    const QTextCursor current = listView_.textCursor();
    const QTextDocument& document = *listView_.document();
    QTextBlock block = current.block();
    // Starting past the selection's far edge keeps a match that is already selected from being
    // found again at once.
    int from = (forward ? current.selectionEnd() : current.selectionStart()) - block.position();
    // Every line once, from the caret's round past the end (or start) and back to it.
    for (int seen = 0; seen <= document.blockCount(); ++seen) {
        const QTextCursor match = MatchIn(block, pattern, from, forward);
        if (!match.isNull()) {
            listView_.setTextCursor(match);
            listView_.centerCursor();
            return true;
        }
        block = forward ? block.next() : block.previous();
        if (!block.isValid()) {
            block = forward ? document.firstBlock() : document.lastBlock();
        }
        // A block's length counts its separator too, so going back every match in the line starts
        // before it.
        from = forward ? 0 : block.length();
    }
    QApplication::beep();
    return false;
}

bool TFindBar::eventFilter(QObject* watched, QEvent* event) {
    // Only observed: the event still goes on to the list.
    if (watched == &listView_ && event->type() == QEvent::Resize && isVisible()) {
        Place();
    }
    if (watched == pattern_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            Close();
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            Find(!key->modifiers().testFlag(Qt::ShiftModifier));
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

TFindCommand::TFindCommand(const TCommandHost& host, QPlainTextEdit& listView)
    : QObject(&host.Window), window_(host.Window), listView_(listView) {
    host.AddCommand(kFindCaption, QKeySequence(Qt::CTRL | Qt::Key_F), [this] { Bar().Open(); });
}

TFindBar& TFindCommand::Bar() {
    // The bar is made once and owned by the window, so the reference stays good for as long as the
    // window lives.
    if (bar_ == nullptr) {
        bar_ = new TFindBar(window_, listView_);
    }
    return *bar_;
}

} // namespace morvela::ui
