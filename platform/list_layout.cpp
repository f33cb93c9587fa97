#include "list_layout.h"

#include "text.h"

#include <QApplication>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <utility>
#include <vector>

namespace morvela::platform {
namespace {

// A line break is no character of the text but the end of a line, written as CR LF.
bool IsRefused(QChar ch) {
    return !formats::IsLineBreak(ch) && !formats::IsListCharacter(ch);
}

} // namespace

TListLayout::TListLayout(QTextDocument* document) : QPlainTextDocumentLayout(document) {}

void TListLayout::documentChanged(int from, int charsRemoved, int charsAdded) {
    // Taking characters out is a change of its own, which reaches this function again and is
    // laid out together with the one that added them.
    if (charsAdded > 0 && Refuse(from, charsAdded)) {
        return;
    }
    QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
}

bool TListLayout::Refuse(int from, int count) {
    QTextDocument* list = document();
    // The last position holds the document's closing paragraph mark, not text.
    const int end = std::min(from + count, list->characterCount() - 1);
    if (from >= end) {
        return false;
    }
    QTextCursor cursor(list);
    cursor.setPosition(from);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    // One character for each position: a paragraph break reads as U+2029.
    const QString added = cursor.selectedText();
    std::vector<std::pair<int, int>> runs; // start, length
    for (int i = 0; i < added.size(); ++i) {
        if (!IsRefused(added.at(i))) {
            continue;
        }
        if (!runs.empty() && runs.back().first + runs.back().second == from + i) {
            ++runs.back().second;
        } else {
            runs.emplace_back(from + i, 1);
        }
    }
    if (runs.empty()) {
        return false;
    }
    QApplication::beep();
    // Undoing the change would bring the refused characters back, only to be refused again:
    // the history goes, as it goes when GERAR appends a line.
    list->setUndoRedoEnabled(false);
    cursor.beginEditBlock();
    for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
        cursor.setPosition(run->first);
        cursor.setPosition(run->first + run->second, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    cursor.endEditBlock();
    list->setUndoRedoEnabled(true);
    return true;
}

} // namespace morvela::platform
