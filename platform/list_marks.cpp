#include "list_marks.h"

#include "cp1252.h"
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
};

TLineMarks* MarksOf(const QTextBlock& line) {
    return static_cast<TLineMarks*>(line.userData());
}

bool SameKeys(const std::optional<TRecordKeys>& a, const std::optional<TRecordKeys>& b) {
    return a.has_value() == b.has_value() &&
           (!a || (a->Pis == b->Pis && a->Matricula == b->Matricula));
}

bool SameProblems(const std::vector<TLineProblem>& a, const std::vector<TLineProblem>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return x.Code == y.Code && x.Text == y.Text;
    });
}

// The line's bytes. The list's layout takes out what has no byte only after the highlighter has
// seen the change, so a character without one may still be there for a moment.
std::string LineBytes(const QString& text) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar ch : text) {
        bytes += static_cast<char>(EncodeCp1252Char(ch.unicode()).value_or('?'));
    }
    return bytes;
}

} // namespace

TListMarks::TListMarks(QTextDocument* list) : QSyntaxHighlighter(list), list_(list) {
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMilliseconds);
    connect(&settle_, &QTimer::timeout, this, &TListMarks::Settle);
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
    setDocument(enabled ? list_ : nullptr);
    if (enabled) {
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
    const bool end = text.isEmpty() && !line.next().isValid();
    const std::string bytes = LineBytes(text);
    marks->Own = end ? std::vector<TLineProblem>() : CheckRecordLine(bytes);
    std::optional<TRecordKeys> keys = RecordKeys(bytes);
    if (!SameKeys(keys, marks->Keys)) {
        marks->Keys = std::move(keys);
        marks->Across.clear(); // until the next settling says otherwise
    }
    if (!marks->Own.empty() || !marks->Across.empty()) {
        setFormat(0, static_cast<int>(text.size()), MarkFormat());
    }
    if (!settling_) {
        settle_.start();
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
        if (marks != nullptr && !SameProblems(problems, marks->Across)) {
            marks->Across = std::move(problems);
            settling_ = true;
            rehighlightBlock(line);
            settling_ = false;
        }
    }
    Q_EMIT Settled();
}

bool TListMarks::IsMarked(const QTextBlock& line) const {
    const TLineMarks* marks = IsEnabled() ? MarksOf(line) : nullptr;
    return marks != nullptr && (!marks->Own.empty() || !marks->Across.empty());
}

QString TListMarks::Problems(const QTextBlock& line) const {
    const TLineMarks* marks = IsEnabled() ? MarksOf(line) : nullptr;
    if (marks == nullptr) {
        return {};
    }
    QStringList texts;
    for (const auto* problems : {&marks->Own, &marks->Across}) {
        for (const TLineProblem& problem : *problems) {
            texts.append(FromCp1252(problem.Text));
        }
    }
    return texts.join(QLatin1Char('\n'));
}

} // namespace morvela::platform
