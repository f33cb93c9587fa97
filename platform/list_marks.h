// The marks of the list: each line the clock would misread is underlined with a red wave over a
// faint tint, and tells its problems as the tooltip and accessible description of that line.
#pragma once

#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTimer>

#include "record_check.h"

#include <vector>

namespace morvela::platform {

// A syntax highlighter over the list's document. Its formats live in each line's layout, beside
// the text: they never change the text, its undo history or the saved bytes. Each changed line
// is checked on its own as it changes; the problems across lines (the same PIS twice, a
// MATRICULA under two PIS) are settled over the whole list a short pause after the last change.
// The empty end after the last line break is no line, so it is never marked.
class TListMarks final : public QSyntaxHighlighter {
    Q_OBJECT
public:
    explicit TListMarks(QTextDocument* list);

    // The problems of the line, one per line of text; empty for a line without problems or while
    // the marks are off.
    [[nodiscard]] QString Problems(const QTextBlock& line) const;
    [[nodiscard]] bool IsMarked(const QTextBlock& line) const;
    // What the line holds that is worth knowing though it is no problem (a CPF in the PIS field);
    // empty otherwise.
    [[nodiscard]] QString Note(const QTextBlock& line) const;

    // The first marked line after `from` (before it, for `forward` false), going round past the
    // list's end; `from` itself when it is the only one; an invalid block when none is marked.
    // Problems across lines still waiting for their pause are settled first.
    [[nodiscard]] QTextBlock NextMarked(const QTextBlock& from, bool forward);

    // Marks off: the lines lose their marks and are no longer checked. On again: all re-checked.
    void SetEnabled(bool enabled);
    [[nodiscard]] bool IsEnabled() const { return document() != nullptr; }

    // The pause after the last change before the problems across lines are settled.
    static constexpr int kSettleMilliseconds = 300;

    // How a marked line's text is drawn, and the tint of an empty marked line.
    static QTextCharFormat MarkFormat();

    // Brings the problems across lines up to date now; the pause after a change calls it.
    void Settle();
    // A change waits for its pause: Settled follows.
    [[nodiscard]] bool IsSettling() const { return settle_.isActive(); }

Q_SIGNALS:
    // The problems across lines have been brought up to date.
    void Settled();

protected:
    void highlightBlock(const QString& text) override;

private:
    QTextDocument* list_;
    QTimer settle_;
};

} // namespace morvela::platform
