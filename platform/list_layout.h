// The layout of the list's document, which is also where the list refuses what it cannot save.
#pragma once

#include <QPlainTextDocumentLayout>

namespace morvela::platform {

// Qt tells a document's layout of every change to the document, whatever made it: a key, a
// paste, a drop, an input method, an assistive tool writing through the accessibility
// interface, Qt's own menu of Unicode control characters, or the program. So this is the one
// place where the list refuses every character without a Windows-1252 byte, and every control
// character but a line break (a record line never holds one): they are taken out
// again, with a beep, before the change is laid out or drawn. Only what the change added is
// looked at, so the work of a key press does not grow with the list.
class TListLayout final : public QPlainTextDocumentLayout {
    Q_OBJECT
public:
    explicit TListLayout(QTextDocument* document);

    void documentChanged(int from, int charsRemoved, int charsAdded) override;

private:
    // Takes the refused characters out of [from, from + count); false when there were none.
    bool Refuse(int from, int count);
};

} // namespace morvela::platform
