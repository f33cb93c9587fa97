#include "message_box.h"

#include "window.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextBoundaryFinder>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace morvela::platform {
namespace {

// `text` with a zero-width space between the characters of every word wider than `width`: a
// line may break there, and nothing more is drawn.
QString BreakableWithin(const QString& text, const QFontMetricsF& metrics, qreal width) {
    QString broken;
    QTextBoundaryFinder lines(QTextBoundaryFinder::Line, text);
    for (qsizetype start = 0, end = lines.toNextBoundary(); end > start;
         start = end, end = lines.toNextBoundary()) {
        const QString word = text.mid(start, end - start);
        // The blanks after a word may pass the line's end.
        qsizetype drawn = word.size();
        while (drawn > 0 && word[drawn - 1].isSpace()) {
            --drawn;
        }
        if (metrics.horizontalAdvance(word.first(drawn)) <= width) {
            broken += word;
            continue;
        }
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, word);
        for (qsizetype from = 0, to = characters.toNextBoundary(); to > from;
             from = to, to = characters.toNextBoundary()) {
            broken += word.mid(from, to - from);
            if (to < word.size()) {
                broken += QChar(0x200B);
            }
        }
    }
    return broken;
}

// The system's picture for `icon` at the size its boxes show, as Qt's box takes it.
QLabel* IconLabel(TMessageIcon icon, QWidget* box) {
    if (icon != TMessageIcon::miError) {
        return nullptr;
    }
    const QStyle* style = box->style();
    const int size = style->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, box);
    auto* label = new QLabel(box);
    label->setPixmap(style->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, box)
                         .pixmap(QSize(size, size), box->devicePixelRatioF()));
    return label;
}

} // namespace

TMessageBox::TMessageBox(QWidget* parent, const QString& text, TMessageIcon icon)
    : TMessageDialog(parent, text), text_(text), icon_(icon), label_(new QLabel(this)) {
    AddOkButton();
    LayOut();
}

TMessageBox::TMessageBox(QWidget* parent, const QString& text, const QString& yes,
                         const QString& no)
    : TMessageDialog(parent, text), text_(text), icon_(TMessageIcon::miNone),
      label_(new QLabel(this)) {
    QPushButton* yesButton = AddButton(yes, QDialogButtonBox::YesRole);
    AddButton(no, QDialogButtonBox::NoRole);
    yesButton->setDefault(true);
    yesButton->setFocus();
    LayOut();
}

void TMessageBox::LayOut() {
    label_->setTextFormat(Qt::PlainText);
    label_->setWordWrap(true);
    label_->setTextInteractionFlags(Qt::NoTextInteraction); // Ctrl+C copies the whole message
    label_->setAccessibleName(text_);
    QVBoxLayout& column = Column();
    const QMargins margins = column.contentsMargins();
    // The margins and the buttons' row, with a title bar over them.
    const int rest = column.totalSizeHint().height() + column.spacing() +
                     style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    int beside = margins.left() + margins.right();
    auto* row = new QHBoxLayout;
    if (QLabel* icon = IconLabel(icon_, this); icon != nullptr) {
        row->addWidget(icon, 0, Qt::AlignTop);
        beside += icon->sizeHint().width() + row->spacing();
    }
    row->addWidget(label_, 1, Qt::AlignTop);
    AddContent(row);

    // As wide as the widest line within half the screen's width. A text too long for the
    // screen's height at that width takes more of it, a tenth at a time, up to the whole width.
    const QRect screen = Screen().availableGeometry();
    const QFontMetricsF metrics(label_->font());
    qreal widestLine = 0;
    for (const QString& line : text_.split(QLatin1Char('\n'))) {
        widestLine = std::max(widestLine, metrics.horizontalAdvance(line));
    }
    const int widest =
        std::max(1, std::min(static_cast<int>(std::ceil(widestLine)), screen.width() - beside));
    const int step = std::max(1, screen.width() / 10);
    int width = std::max(1, std::min(widest, screen.width() / 2 - beside));
    for (;;) {
        label_->setText(BreakableWithin(text_, metrics, width));
        if (width >= widest || label_->heightForWidth(width) <= screen.height() - rest) {
            break;
        }
        width = std::min(widest, width + step);
    }
    label_->setFixedWidth(width);
    column.setSizeConstraint(QLayout::SetFixedSize);
}

QString TMessageBox::CopiedText() const {
#ifdef Q_OS_WIN
    const QString dashes = QStringLiteral("---------------------------\n");
    QString copied =
        dashes + windowTitle() + QLatin1Char('\n') + dashes + text_ + QLatin1Char('\n') + dashes;
    for (const QAbstractButton* button : Buttons()) {
        copied += button->text() + QStringLiteral("   ");
    }
    return copied + QLatin1Char('\n') + dashes;
#else
    return text_;
#endif
}

void ShowMessage(QWidget* parent, const QString& text, TMessageIcon icon) {
    TMessageBox box(parent, text, icon);
    box.exec();
    ReturnActivation(parent);
}

bool AskQuestion(QWidget* parent, const QString& text, const QString& yes, const QString& no) {
    TMessageBox box(parent, text, yes, no);
    const bool answeredYes = box.exec() == QDialog::Accepted;
    ReturnActivation(parent);
    return answeredYes;
}

} // namespace morvela::platform
