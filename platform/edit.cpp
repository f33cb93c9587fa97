#include "edit.h"

#include <QContextMenuEvent>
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

TEntryValidator::TEntryValidator(int maxLength, bool upperCase, QObject* parent)
    : QValidator(parent), maxLength_(maxLength), upperCase_(upperCase) {}

QValidator::State TEntryValidator::validate(QString& input, int& pos) const {
    const TPutIn putIn = FindPutIn(accepted_, input, pos);
    const qsizetype kept = input.size() - (putIn.End - putIn.Begin);
    const qsizetype room = std::max<qsizetype>(0, maxLength_ - kept);
    QString taken;
    bool refused = false;
    for (qsizetype i = putIn.Begin; i < putIn.End && !formats::IsLineBreak(input.at(i)); ++i) {
        const QChar ch = input.at(i);
        if (!IsFieldCharacter(ch.unicode())) {
            refused = true;
        } else if (taken.size() < room) {
            taken.append(upperCase_ ? Cp1252Capital(ch) : ch);
        }
    }
    if (refused) {
        QApplication::beep();
    }
    input.replace(putIn.Begin, putIn.End - putIn.Begin, taken);
    pos = static_cast<int>(putIn.Begin + taken.size());
    accepted_ = input;
    return Acceptable;
}

TEdit::TEdit(QWidget* parent, int maxLength, bool upperCase)
    : QLineEdit(parent), maxLength_(maxLength) {
    setValidator(new TEntryValidator(maxLength, upperCase, this));
}

void TEdit::AddContextActions(const QList<QAction*>& actions) {
    contextActions_ += actions;
}

// Opened as the field opens its own menu: it pops up and the handler returns.
void TEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    if (!contextActions_.isEmpty()) {
        menu->addSeparator();
        menu->addActions(contextActions_);
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

} // namespace morvela::platform
