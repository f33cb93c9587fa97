#include "message_list.h"

#include "message_box.h"
#include "window.h"

#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStringListModel>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>
#include <vector>

namespace morvela::platform {
namespace {

// Measuring a line's width takes the text engine tens of microseconds: the rows' width comes
// from the first lines and from those with the most characters, not from each of a million.
constexpr qsizetype kMeasuredLines = 1000;

qsizetype WidestLine(const QStringList& lines, const QFontMetrics& metrics) {
    std::vector<qsizetype> measured(static_cast<std::size_t>(lines.size()));
    std::iota(measured.begin(), measured.end(), qsizetype{0});
    if (lines.size() > 2 * kMeasuredLines) {
        const auto longest = measured.begin() + kMeasuredLines;
        std::nth_element(
            longest, longest + kMeasuredLines, measured.end(),
            [&lines](qsizetype a, qsizetype b) { return lines[a].size() > lines[b].size(); });
        measured.resize(2 * kMeasuredLines);
    }
    qsizetype widest = 0;
    int widestAdvance = -1;
    for (const qsizetype line : measured) {
        if (const int advance = metrics.horizontalAdvance(lines[line]); advance > widestAdvance) {
            widest = line;
            widestAdvance = advance;
        }
    }
    return widest;
}

// With uniform item sizes the list asks the size of one row and gives it to every row: the
// answer is the widest line's, so that no row is cut short.
class TRowSize final : public QStyledItemDelegate {
public:
    TRowSize(int widestRow, QObject* parent) : QStyledItemDelegate(parent), widestRow_(widestRow) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return QStyledItemDelegate::sizeHint(option, index.siblingAtRow(widestRow_));
    }

private:
    int widestRow_;
};

// One row a line, read-only; it starts as large as SizeFor makes it.
class TMessageLines final : public QListView {
public:
    TMessageLines(const QStringList& lines, QWidget* parent) : QListView(parent) {
        setObjectName(kMessageLinesName);
        setModel(new QStringListModel(lines, this));
        setItemDelegate(new TRowSize(static_cast<int>(WidestLine(lines, fontMetrics())), this));
        setUniformItemSizes(true);
        setWordWrap(false);
        setEditTriggers(NoEditTriggers);
        setSelectionMode(NoSelection);
        setHorizontalScrollMode(ScrollPerPixel);
    }

    [[nodiscard]] QSize RowSize() const { return sizeHintForIndex(model()->index(0, 0)); }

    QSize sizeHint() const override { return wanted_; }
    // No larger than the lines need when they are few.
    QSize minimumSizeHint() const override {
        return QListView::minimumSizeHint().boundedTo(wanted_);
    }
    void SetSizeHint(QSize wanted) {
        wanted_ = wanted;
        updateGeometry();
    }

private:
    QSize wanted_;
};

QLabel* WrappingLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

// The list's size for `rows` rows of `row` within `most`: scroll bars only where they are needed.
QSize SizeFor(const TMessageLines& list, qsizetype rows, QSize row, QSize most) {
    const int frame = 2 * list.frameWidth();
    const int bar = list.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &list);
    const qint64 height = qint64{rows} * row.height();
    bool vertical = false;
    bool horizontal = false;
    for (int pass = 0; pass < 2; ++pass) { // a bar each way takes room from the other
        horizontal = row.width() > most.width() - frame - (vertical ? bar : 0);
        vertical = height > most.height() - frame - (horizontal ? bar : 0);
    }
    const int verticalBar = vertical ? bar : 0;
    const int horizontalBar = horizontal ? bar : 0;
    return {std::min(row.width(), most.width() - frame - verticalBar) + frame + verticalBar,
            static_cast<int>(std::min<qint64>(height, most.height() - frame - horizontalBar)) +
                frame + horizontalBar};
}

} // namespace

TMessageListBox::TMessageListBox(QWidget* parent, TMessageList message)
    : TMessageDialog(parent, message.Heading), message_(std::move(message)) {
    auto* heading = WrappingLabel(message_.Heading, this);
    AddContent(heading);
    auto* list = new TMessageLines(message_.Lines, this);
    list->setAccessibleName(message_.Heading);
    AddContent(list, 1);
    QLabel* closing = nullptr;
    if (!message_.Closing.isEmpty()) {
        closing = WrappingLabel(message_.Closing, this);
        AddContent(closing);
    }
    ok_ = AddOkButton();

    // As wide as the widest line, the heading or the closing, as high as the lines, the whole
    // box within half the screen each way.
    QVBoxLayout& column = Column();
    const QSize half = Screen().availableGeometry().size() / 2;
    const QMargins margins = column.contentsMargins();
    const int mostWidth = half.width() - margins.left() - margins.right();
    const QSize row = list->RowSize();
    int width = row.width() + 2 * list->frameWidth();
    for (const QLabel* label : {heading, closing}) {
        if (label != nullptr) {
            width = std::max(width, label->fontMetrics().horizontalAdvance(label->text()));
        }
    }
    width = std::min(width, mostWidth);
    list->SetSizeHint({width, 0});
    const int rest = column.hasHeightForWidth()
                         ? column.totalHeightForWidth(width + margins.left() + margins.right())
                         : column.totalSizeHint().height();
    QSize listSize = SizeFor(*list, message_.Lines.size(), row, {mostWidth, half.height() - rest});
    listSize.setWidth(std::max(listSize.width(), width));
    list->SetSizeHint(listSize);
}

QString TMessageListBox::Text() const {
    QStringList whole{message_.Heading};
    whole += message_.Lines;
    if (!message_.Closing.isEmpty()) {
        whole += message_.Closing;
    }
    return whole.join(QLatin1Char('\n'));
}

void ShowMessageList(QWidget* parent, const TMessageList& message) {
    if (message.Lines.isEmpty()) {
        ShowMessage(parent, message.Closing.isEmpty()
                                ? message.Heading
                                : message.Heading + QLatin1Char('\n') + message.Closing);
        return;
    }
    TMessageListBox box(parent, message);
    box.exec();
    ReturnActivation(parent);
}

} // namespace morvela::platform
