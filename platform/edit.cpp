#include "edit.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

#include "cp1252.h"
#include "field_rules.h"
#include "text.h"

#include <QApplication>

#include <algorithm>

namespace morvela::platform {
namespace {

// Where the text that a change put in begins and ends. QLineEdit leaves the caret behind what
// it put in, and what follows the caret stood there before; what precedes the change is the
// longest start the text shares with the text before.
struct TPutIn {
    qsizetype Begin;
    qsizetype End;
};

TPutIn FindPutIn(QStringView before, QStringView after, qsizetype caret) {
    qsizetype tail = after.size() - std::clamp<qsizetype>(caret, 0, after.size());
    if (tail > before.size() || after.right(tail) != before.right(tail)) {
        tail = 0; // no caret to go by: take everything after the shared start
    }
    const qsizetype end = after.size() - tail;
    const qsizetype most = std::min(end, before.size() - tail);
    qsizetype begin = 0;
    while (begin < most && after.at(begin) == before.at(begin)) {
        ++begin;
    }
    return {begin, end};
}

} // namespace

QChar Cp1252Capital(QChar ch) {
    return QChar(static_cast<char16_t>(morvela::Cp1252Capital(ch.unicode())));
}

TEntryValidator::TEntryValidator(int maxLength, TEditOptions options, QObject* parent)
    : QValidator(parent), maxLength_(maxLength), options_(options) {}

QValidator::State TEntryValidator::validate(QString& input, int& pos) const {
    const TPutIn putIn = FindPutIn(accepted_, input, pos);
    const qsizetype kept = input.size() - (putIn.End - putIn.Begin);
    const qsizetype room = std::max<qsizetype>(0, maxLength_ - kept);
    QStringView put = QStringView(input).mid(putIn.Begin, putIn.End - putIn.Begin);
    put = put.left(std::find_if(put.begin(), put.end(), formats::IsLineBreak) - put.begin());
    QString written = put.toString();
    if (pasting_ && options_.PastesNumberDigits) {
        if (const auto digits = WrittenNumberDigits(written.toStdU16String())) {
            written = QString::fromStdU16String(*digits);
        }
    }
    QString taken;
    bool refused = false;
    for (const QChar ch : written) {
        if (!IsFieldCharacter(ch.unicode()) || taken.size() == room) {
            refused = true;
        } else {
            taken.append(options_.UpperCase ? Cp1252Capital(ch) : ch);
        }
    }
    if (refused) {
        QApplication::beep();
        Q_EMIT Refused();
    }
    input.replace(putIn.Begin, putIn.End - putIn.Begin, taken);
    pos = static_cast<int>(putIn.Begin + taken.size());
    accepted_ = input;
    return Acceptable;
}

TEdit::TEdit(QWidget* parent, int maxLength, TEditOptions options)
    : QLineEdit(parent), maxLength_(maxLength),
      validator_(new TEntryValidator(maxLength, options, this)) {
    setValidator(validator_);
    connect(validator_, &TEntryValidator::Refused, this, &TEdit::Refused);
}

template <typename Body> void TEdit::Pasting(Body&& putIn) {
    validator_->SetPasting(true);
    std::forward<Body>(putIn)();
    validator_->SetPasting(false);
}

void TEdit::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        Pasting([&] { QLineEdit::keyPressEvent(event); });
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TEdit::dropEvent(QDropEvent* event) {
    Pasting([&] { QLineEdit::dropEvent(event); });
}

void TEdit::AddContextActions(const QList<QAction*>& actions) {
    contextActions_ += actions;
}

// Opened as the field opens its own menu: it pops up and the handler returns.
void TEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    // The menu's paste is the action that QLineEdit binds to paste() by name; it goes in as a
    // paste by the keys does.
    for (QAction* action : menu->actions()) {
        if (disconnect(action, SIGNAL(triggered()), this, SLOT(paste()))) {
            action->setObjectName(QStringLiteral("edit-paste"));
            connect(action, &QAction::triggered, this, [this] { Pasting([this] { paste(); }); });
        }
    }
    if (!contextActions_.isEmpty()) {
        menu->addSeparator();
        menu->addActions(contextActions_);
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

} // namespace morvela::platform
