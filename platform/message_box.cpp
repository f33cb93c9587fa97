#include "message_box.h"

#include "application.h"
#include "window.h"

#include <QCoreApplication>
#include <QEvent>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace morvela::platform {
namespace {

// `text` with a zero-width space between the characters of every word wider than `width`: a
// line may break there, and nothing more is drawn.
QString BreakableWithin(const QString& text, const QFontMetrics& metrics, int width) {
    QString broken;
    QTextBoundaryFinder lines(QTextBoundaryFinder::Line, text);
    for (qsizetype start = 0, end = lines.toNextBoundary(); end > start;
         start = end, end = lines.toNextBoundary()) {
        const QString word = text.mid(start, end - start);
        if (metrics.horizontalAdvance(word) <= width) {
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

const QString kWrappedTextName = QStringLiteral("morvela_wrapped_text");

// Shows the box's text where a word of it is wider than the box: Qt's own label lets such a word
// run past its edge. Qt's label stays, hidden, with the text itself: the box's text(), its copy
// command and its accessible text read it, without the breaks added here.
class TWrappedText final : public QLabel {
public:
    TWrappedText(const QLabel& own, QWidget* parent)
        : QLabel(parent), ownMinimumWidth_(own.minimumSizeHint().width()) {
        setObjectName(kWrappedTextName);
        setFont(own.font());
        setAlignment(own.alignment());
        setContentsMargins(own.contentsMargins());
        setMargin(own.margin());
        setIndent(own.indent());
        setSizePolicy(own.sizePolicy());
        setTextFormat(Qt::PlainText);
        setWordWrap(true);
        setTextInteractionFlags(Qt::NoTextInteraction);
        setText(BreakableWithin(own.text(), fontMetrics(), own.contentsRect().width()));
    }

    // As wide as Qt's label asks to be, so that the box takes the width it takes for it.
    QSize minimumSizeHint() const override {
        QSize hint = QLabel::minimumSizeHint();
        hint.setWidth(std::max(hint.width(), ownMinimumWidth_));
        return hint;
    }

private:
    int ownMinimumWidth_;
};

} // namespace

TMessageBox::TMessageBox(QWidget* parent, const QString& text, Icon icon)
    : QMessageBox(icon, kApplicationTitle, text, QMessageBox::Ok, parent) {
    setTextFormat(Qt::PlainText);
    setDefaultButton(QMessageBox::Ok);
    setEscapeButton(QMessageBox::Ok);
    button(QMessageBox::Ok)->setIcon(QIcon()); // some styles decorate OK; the box shows text only
}

void TMessageBox::showEvent(QShowEvent* event) {
    QMessageBox::showEvent(event);
    WrapWordsWiderThanTheBox();
    CenterOnScreen(*this);
}

void TMessageBox::WrapWordsWiderThanTheBox() {
    if (findChild<QLabel*>(kWrappedTextName) != nullptr) {
        return;
    }
    QLabel* own = nullptr;
    for (QLabel* label : findChildren<QLabel*>()) {
        if (label->isVisibleTo(this) && !text().isEmpty() && label->text() == text()) {
            own = label;
        }
    }
    if (own == nullptr || own->minimumSizeHint().width() <= own->width()) {
        return;
    }
    auto* wrapped = new TWrappedText(*own, this);
    delete layout()->replaceWidget(own, wrapped);
    own->hide();
    wrapped->show();
    // The box takes its size again, now for the wrapped text.
    QEvent request(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(this, &request);
}

void ShowMessage(QWidget* parent, const QString& text, QMessageBox::Icon icon) {
    TMessageBox box(parent, text, icon);
    box.exec();
    ReturnActivation(parent);
}

bool AskQuestion(QWidget* parent, const QString& text, const QString& yes, const QString& no) {
    TMessageBox box(parent, text);
    QAbstractButton* ok = box.button(QMessageBox::Ok);
    box.removeButton(ok); // the box lets go of it without deleting it
    delete ok;
    QPushButton* yesButton = box.addButton(yes, QMessageBox::YesRole);
    QPushButton* noButton = box.addButton(no, QMessageBox::NoRole);
    box.setDefaultButton(yesButton);
    box.setEscapeButton(noButton);
    box.exec();
    ReturnActivation(parent);
    return box.clickedButton() == yesButton;
}

} // namespace morvela::platform
