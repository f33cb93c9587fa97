#include "marked_lines.h"

#include "Unit1.h"
#include "list_marks.h"
#include "list_messages.h"
#include "memo.h"

#include <QApplication>
#include <QKeySequence>
#include <QTextBlock>
#include <QTextCursor>

namespace morvela::ui {
namespace {

// The caret goes to the start of the line and the list takes the focus, so that the operator
// sees the line and can mend it at once. A list without marks has nowhere to go: a beep.
void GoToMarkedLine(TForm1& form, bool forward) {
    platform::TMemo& memo = *form.Memo1;
    const QTextBlock line = memo.Marks().NextMarked(memo.textCursor().block(), forward);
    if (!line.isValid()) {
        QApplication::beep();
        return;
    }
    memo.setTextCursor(QTextCursor(line));
    memo.setFocus(Qt::ShortcutFocusReason);
}

} // namespace

void InstallMarkedLineCommands(TForm1& form) {
    form.AddCommand(kNextMarkedCaption, QKeySequence(Qt::Key_F8),
                    [&form] { GoToMarkedLine(form, true); });
    form.AddCommand(kPreviousMarkedCaption, QKeySequence(Qt::SHIFT | Qt::Key_F8),
                    [&form] { GoToMarkedLine(form, false); });
}

} // namespace morvela::ui
