/*
 * Checks each changed line alone inside the highlighter and keeps the outcome in that line's user
 * data. A text change also restarts a single-shot timer, whose end runs Settle: it gathers the
 * stored keys, checks them against one another and redraws the lines whose result differs. The
 * queries read the stored data; NextMarked first runs a settling that is still waiting.
 */
#include "list_marks.h"

#include "record_check.h"
#include "text.h"

#include <QTextBlock>
#include <QTextDocument>

#include <string>
#include <vector>

namespace morvela::platform {
namespace {

// What the check found in one line, kept with the line itself.
struct TLineMarks final : QTextBlockUserData {
    std::vector<TLineProblem> Own;
    std::optional<TRecordKeys> Keys;
    std::vector<TLineProblem> Across; // as last settled
    std::string Note;
};

// Null for a line highlightBlock has not seen yet.
TLineMarks* MarksOf(const QTextBlock& line) {
    return static_cast<TLineMarks*>(line.userData());
}

} // namespace

TListMarks::TListMarks(QTextDocument* list) : QSyntaxHighlighter(list), list_(list) {
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMilliseconds);
    connect(&settle_, &QTimer::timeout, this, &TListMarks::Settle);
    // Once per change of the text, however many lines it touched; re-marking is no change.
    connect(list, &QTextDocument::contentsChange, this, [this] {
        if (IsEnabled()) {
            settle_.start();
        }
    });
}

QTextCharFormat TListMarks::MarkFormat() {
    QTextCharFormat format;
    format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    format.setUnderlineColor(QColor(0xD0, 0x00, 0x00));
    format.setBackground(QColor(0xFF, 0xE6, 0xE6));
    return format;
}

void TListMarks::SetEnabled(bool enabled) {
    if (enabled == IsEnabled()) {
        return;
    }
    settle_.stop();
    // Detaching clears the formats but leaves each line's user data, which is why the queries test
    // IsEnabled first.
    setDocument(enabled ? list_ : nullptr);
    if (enabled) {
        // Attaching alone would highlight only when the event loop next runs; Settle needs the
        // lines' keys now.
        rehighlight();
        Settle();
    }
}

void TListMarks::highlightBlock(const QString& text) {
    const QTextBlock line = currentBlock();
    auto* marks = MarksOf(line);
    if (marks == nullptr) {
        marks = new TLineMarks;
        setCurrentBlockUserData(marks);
    }
    // A text of one line and its line break has two blocks, the second empty and last: that one
    // gets no problems of its own.
    const bool end = text.isEmpty() && !line.next().isValid();
    // The list's layout takes out what has no byte only after the highlighter has seen the
    // change, so a character without one may still be there for a moment: it reads as "?".
    std::string bytes;
    (void)formats::ToCp1252Line(text, bytes);
    TLineCheck check = CheckLine(bytes);
    marks->Own = end ? std::vector<TLineProblem>() : std::move(check.Problems);
    marks->Note = std::move(check.Note);
    // Across was worked out from the old keys. An edit that leaves them equal keeps it, so the
    // mark does not blink until the next settling.
    if (check.Keys != marks->Keys) {
        marks->Keys = std::move(check.Keys);
        marks->Across.clear(); // until the next settling says otherwise
    }
    if (!marks->Own.empty() || !marks->Across.empty()) {
        setFormat(0, static_cast<int>(text.size()), MarkFormat());
    }
}

void TListMarks::Settle() {
    if (!IsEnabled()) {
        return;
    }
    std::vector<std::optional<TRecordKeys>> keys;
    keys.reserve(static_cast<std::size_t>(list_->blockCount()));
    for (QTextBlock line = list_->begin(); line.isValid(); line = line.next()) {
        const TLineMarks* marks = MarksOf(line);
        keys.push_back(marks != nullptr ? marks->Keys : std::nullopt);
    }
    const std::vector<TNumberedProblem> across = CheckAcrossLines(keys);
    auto next = across.begin();
    std::size_t number = 1;
    for (QTextBlock line = list_->begin(); line.isValid(); line = line.next(), ++number) {
        std::vector<TLineProblem> problems;
        for (; next != across.end() && next->Line == number; ++next) {
            problems.push_back(next->Problem);
        }
        TLineMarks* marks = MarksOf(line);
        if (marks != nullptr && problems != marks->Across) {
            // Stored before the redraw because highlightBlock reads it; the keys are the same
            // there, so it is not cleared again.
            marks->Across = std::move(problems);
            rehighlightBlock(line);
        }
    }
    Q_EMIT Settled();
}

bool TListMarks::IsMarked(const QTextBlock& line) const {
    const TLineMarks* marks = IsEnabled() ? MarksOf(line) : nullptr;
    return marks != nullptr && (!marks->Own.empty() || !marks->Across.empty());
}

QTextBlock TListMarks::NextMarked(const QTextBlock& from, bool forward) {
    if (IsSettling()) {
        settle_.stop();
        Settle();
    }
    QTextBlock line = from.isValid() ? from : list_->firstBlock();
    for (int step = list_->blockCount(); step > 0; --step) {
        line = forward ? line.next() : line.previous();
        if (!line.isValid()) {
            line = forward ? list_->firstBlock() : list_->lastBlock();
        }
        if (IsMarked(line)) {
            return line;
        }
    }
    return {};
}

QString TListMarks::Problems(const QTextBlock& line) const {
    const TLineMarks* marks = IsEnabled() ? MarksOf(line) : nullptr;
    if (marks == nullptr) {
        return {};
    }
    QStringList texts;
    for (const auto* problems : {&marks->Own, &marks->Across}) {
        for (const TLineProblem& problem : *problems) {
            texts.append(formats::MessageText(problem.Text()));
        }
    }
    return texts.join(QLatin1Char('\n'));
}

QString TListMarks::Note(const QTextBlock& line) const {
    const TLineMarks* marks = IsEnabled() ? MarksOf(line) : nullptr;
    return marks != nullptr ? formats::MessageText(marks->Note) : QString();
}

} // namespace morvela::platform
