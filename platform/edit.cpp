#include "edit.h"

#include "text.h"

#include <QApplication>

namespace morvela::platform {

QChar Cp1252Capital(QChar ch) {
    const QChar capital = ch.toUpper();
    return IsCp1252Char(capital) ? capital : ch;
}

TEntryValidator::TEntryValidator(bool upperCase, QObject* parent)
    : QValidator(parent), upperCase_(upperCase) {}

QValidator::State TEntryValidator::validate(QString& input, int& pos) const {
    qsizetype kept = 0;
    int droppedBeforeCursor = 0;
    for (qsizetype i = 0; i < input.size(); ++i) {
        const QChar ch = input.at(i);
        if (!IsCp1252Char(ch)) {
            droppedBeforeCursor += i < pos ? 1 : 0;
            continue;
        }
        input[kept++] = upperCase_ ? Cp1252Capital(ch) : ch;
    }
    if (kept < input.size()) {
        QApplication::beep();
    }
    input.truncate(kept);
    pos -= droppedBeforeCursor;
    return Acceptable;
}

TEdit::TEdit(QWidget* parent, int maxLength, bool upperCase) : QLineEdit(parent) {
    setMaxLength(maxLength);
    setValidator(new TEntryValidator(upperCase, this));
}

} // namespace morvela::platform
