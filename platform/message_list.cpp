#include "message_list.h"

#include "message_box.h"
#include "window.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace morvela::platform {
namespace {

constexpr int kMostRows = 20;
constexpr int kMostWidth = 800;

// Read-only, with the keyboard for scrolling and selecting. Ctrl+C with nothing selected is the
// box's: on Windows Qt's box copies its whole message, as it does with the focus on OK.
class TMessageLines final : public QPlainTextEdit {
public:
    explicit TMessageLines(QWidget* parent) : QPlainTextEdit(parent) {
        setObjectName(kMessageLinesName);
        setReadOnly(true);
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        setTabChangesFocus(true);
        setLineWrapMode(QPlainTextEdit::WidgetWidth);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->matches(QKeySequence::Copy) && !textCursor().hasSelection()) {
            event->ignore();
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
    }
};

QLabel* WrappingLabel(const QString& text, const QFont& font, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

// As wide as the widest line up to half the screen, as high as the lines wrapped in that width
// up to twenty rows or half the screen: past that, the area scrolls.
void SizeToLines(TMessageLines& area, const QStringList& lines, const QSize& screen) {
    const QFontMetrics metrics(area.font());
    // The first lines are enough to size the box by: a summary of a huge sheet can have a line for
    // each of a million rows.
    constexpr qsizetype kMeasuredLines = 1000;
    int widest = 0;
    for (const QString& line : lines.first(std::min(lines.size(), kMeasuredLines))) {
        widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    const int textWidth = std::min({widest + 1, screen.width() / 2, kMostWidth});
    const int mostHeight = std::min(kMostRows * metrics.lineSpacing(), screen.height() / 2);
    int height = 0;
    for (const QString& line : lines) {
        height += metrics
                      .boundingRect(QRect(0, 0, textWidth, mostHeight), Qt::TextWordWrap,
                                    line.isEmpty() ? QStringLiteral(" ") : line)
                      .height();
        if (height > mostHeight) {
            break;
        }
    }
    const bool scrolls = height > mostHeight;
    area.setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    const int margins =
        2 * (area.frameWidth() + static_cast<int>(std::ceil(area.document()->documentMargin())));
    const int bar = scrolls ? area.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr,
                                                        area.verticalScrollBar())
                            : 0;
    area.setFixedSize(textWidth + margins + bar, std::min(height, mostHeight) + margins);
}

} // namespace

void ShowMessageList(QWidget* parent, const TMessageList& message) {
    QStringList whole{message.Heading};
    whole += message.Lines;
    if (!message.Closing.isEmpty()) {
        whole += message.Closing;
    }
    if (message.Lines.isEmpty()) {
        ShowMessage(parent, whole.join(QLatin1Char('\n')));
        return;
    }
    TMessageBox box(parent, whole.join(QLatin1Char('\n')));
    // Qt's label stays, hidden, with the whole text: the box's text(), its copy command and its
    // accessible text read it. What shows takes its place in the box's layout.
    QLabel* own = nullptr;
    for (QLabel* label : box.findChildren<QLabel*>()) {
        if (label->text() == box.text()) {
            own = label;
        }
    }
    if (own == nullptr) {
        ShowMessage(parent, box.text()); // Qt's box has changed: the text shows whole at least
        return;
    }
    auto* shown = new QWidget(&box);
    auto* column = new QVBoxLayout(shown);
    column->setContentsMargins(own->contentsMargins());
    column->addWidget(WrappingLabel(message.Heading, own->font(), shown));
    auto* area = new TMessageLines(shown);
    area->setFont(own->font());
    area->setPlainText(message.Lines.join(QLatin1Char('\n')));
    area->setAccessibleName(message.Heading);
    QScreen* screen = parent != nullptr ? parent->screen() : box.screen();
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    SizeToLines(*area, message.Lines, screen->availableGeometry().size());
    column->addWidget(area);
    if (!message.Closing.isEmpty()) {
        column->addWidget(WrappingLabel(message.Closing, own->font(), shown));
    }
    delete box.layout()->replaceWidget(own, shown);
    own->hide();
    box.exec();
    ReturnActivation(parent);
}

} // namespace morvela::platform
