// A single-line edit as the window needs it: a character limit, one line, only characters a
// record field may hold, and optionally every letter turned into a capital as it is entered.
#pragma once

#include <QLineEdit>
#include <QList>
#include <QValidator>

namespace morvela::platform {

// How a field takes what comes in besides its own rule of characters and limit.
struct TEditOptions {
    bool UpperCase = false;
    // A paste or a drop of a number written with dots, dashes or blanks (a PIS or a CPF copied
    // from a document) goes in as its digits.
    bool PastesNumberDigits = false;
};

// Applied by QLineEdit to every change, whatever made it (typing, paste, drop, input methods,
// the program's setText). What the change put in is taken up to its first line break, as a
// single-line field of the system takes a paste; then the characters a field may not hold (no
// Windows-1252 byte, the field separator, control characters) are dropped; then it is cut to the
// room left under the limit, so refused characters take no room. Either refusal beeps. Upper-case
// fields turn letters into capitals where Windows-1252 has the capital.
class TEntryValidator final : public QValidator {
    Q_OBJECT
public:
    TEntryValidator(int maxLength, TEditOptions options, QObject* parent);
    State validate(QString& input, int& pos) const override;

    // Set by the field while a paste or a drop goes in.
    void SetPasting(bool pasting) { pasting_ = pasting; }

Q_SIGNALS:
    // Something that came in was refused or cut, and the operator heard the beep.
    void Refused() const;

private:
    int maxLength_;
    TEditOptions options_;
    bool pasting_ = false;
    // The text as last accepted: a change is told from it by what stands before and after.
    mutable QString accepted_;
};

class TEdit final : public QLineEdit {
    Q_OBJECT
public:
    TEdit(QWidget* parent, int maxLength, TEditOptions options);

    // The field's limit in characters. QLineEdit's own limit is left at its widest: it would cut
    // what comes in before the refused characters are dropped.
    [[nodiscard]] int MaxLength() const { return maxLength_; }

    // Commands of the field that its context menu offers after the standard edit actions.
    void AddContextActions(const QList<QAction*>& actions);

Q_SIGNALS:
    // A character refused or a text cut at the limit, with a beep.
    void Refused();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Runs `putIn` as a paste or a drop, which a field of numbers takes by their digits.
    template <typename Body> void Pasting(Body&& putIn);

    int maxLength_;
    TEntryValidator* validator_;
    QList<QAction*> contextActions_;
};

// The capital of `ch` as the core writes NOME (so a sheet's names and typed ones agree).
QChar Cp1252Capital(QChar ch);

} // namespace morvela::platform
