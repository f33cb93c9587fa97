// A single-line edit as the window needs it: a character limit, only characters Windows-1252
// can carry, and optionally every letter turned into a capital as it is entered.
#pragma once

#include <QLineEdit>
#include <QValidator>

namespace morvela::platform {

// Applied by QLineEdit to every change (typing, paste, drop, input methods), after the text was
// cut at the limit: drops characters that have no Windows-1252 byte and, for upper-case fields,
// turns letters into capitals where Windows-1252 has the capital.
class TEntryValidator final : public QValidator {
    Q_OBJECT
public:
    TEntryValidator(bool upperCase, QObject* parent);
    State validate(QString& input, int& pos) const override;

private:
    bool upperCase_;
};

class TEdit final : public QLineEdit {
    Q_OBJECT
public:
    TEdit(QWidget* parent, int maxLength, bool upperCase);
};

// The capital of `ch` when Windows-1252 has it, else `ch` itself (so "µ" and "ß" stay).
QChar Cp1252Capital(QChar ch);

} // namespace morvela::platform
