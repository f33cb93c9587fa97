// A single-line edit as the window needs it: a character limit, one line, only characters a
// record field may hold, and optionally every letter turned into a capital as it is entered.
#pragma once

#include <QLineEdit>
#include <QList>
#include <QValidator>

namespace morvela::platform {

// Applied by QLineEdit to every change, whatever made it (typing, paste, drop, input methods,
// the program's setText). What the change put in is taken up to its first line break, as a
// single-line field of the system takes a paste; then the characters a field may not hold (no
// Windows-1252 byte, the field separator, control characters) are dropped, with a beep; then it is
// cut to the room left under the limit, so refused characters take no room. Upper-case fields turn
// letters into capitals where Windows-1252 has the capital.
class TEntryValidator final : public QValidator {
    Q_OBJECT
public:
    TEntryValidator(int maxLength, bool upperCase, QObject* parent);
    State validate(QString& input, int& pos) const override;

private:
    int maxLength_;
    bool upperCase_;
    // The text as last accepted: a change is told from it by what stands before and after.
    mutable QString accepted_;
};

class TEdit final : public QLineEdit {
    Q_OBJECT
public:
    TEdit(QWidget* parent, int maxLength, bool upperCase);

    // The field's limit in characters. QLineEdit's own limit is left at its widest: it would cut
    // what comes in before the refused characters are dropped.
    [[nodiscard]] int MaxLength() const { return maxLength_; }

    // Commands of the field that its context menu offers after the standard edit actions.
    void AddContextActions(const QList<QAction*>& actions);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    int maxLength_;
    QList<QAction*> contextActions_;
};

// The capital of `ch` as the core writes NOME (so a sheet's names and typed ones agree).
QChar Cp1252Capital(QChar ch);

} // namespace morvela::platform
