#include "line_numbers.h"

#include "list_marks.h"
#include "memo.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTextBlock>

#include <algorithm>

namespace morvela::platform {
namespace {

int Digits(int number) {
    int digits = 1;
    for (; number >= 10; number /= 10) {
        ++digits;
    }
    return digits;
}

// Blank on each side of the numbers, half a digit wide.
int Padding(const QFontMetrics& metrics) {
    return std::max(2, metrics.horizontalAdvance(QLatin1Char('9')) / 2);
}

} // namespace

TLineNumbers::TLineNumbers(TMemo& memo) : QWidget(&memo), memo_(memo) {
    setObjectName(QStringLiteral("morvela_line_numbers"));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

int TLineNumbers::MarginWidth() const {
    const QFontMetrics metrics(font());
    const int digits = std::max(2, Digits(memo_.blockCount()));
    return digits * metrics.horizontalAdvance(QLatin1Char('9')) + 2 * Padding(metrics);
}

void TLineNumbers::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().color(QPalette::Window));
    const QFontMetrics metrics(font());
    const QRect area = event->rect();
    const int right = width() - Padding(metrics);
    // The viewport's top is the margin's: the memo's frame lies around both.
    memo_.ForEachShownLine([&](const QTextBlock& line, const QRectF& bounds) {
        if (bounds.top() > area.bottom()) {
            return false;
        }
        const bool end = line.length() == 1 && !line.next().isValid(); // no line: no number
        if (bounds.bottom() >= area.top() && !end) {
            const bool marked = memo_.Marks().IsMarked(line);
            painter.setPen(marked ? TListMarks::MarkFormat().underlineColor()
                                  : palette().color(QPalette::WindowText));
            // From whole pixels, as the line's own text starts: no glyph straddles a pixel.
            const QString number = QString::number(line.blockNumber() + 1);
            const QPoint baseline(right - metrics.horizontalAdvance(number),
                                  static_cast<int>(bounds.top()) + metrics.ascent());
            painter.drawText(baseline, number);
        }
        return true;
    });
}

} // namespace morvela::platform
