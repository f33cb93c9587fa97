#include "marked_lines.h"

#include "list_document.h"
#include "list_marks.h"
#include "list_messages.h"
#include "memo.h"

#include <QApplication>
#include <QKeySequence>
#include <QTextBlock>
#include <QTextCursor>

namespace morvela::ui {

TMarkedLineCommands::TMarkedLineCommands(const TCommandHost& host, platform::TMemo& listView)
    : QObject(&host.Window), list_(host.List), listView_(listView) {
    host.AddCommand(kNextMarkedCaption, QKeySequence(Qt::Key_F8), [this] { GoToMarkedLine(true); });
    host.AddCommand(kPreviousMarkedCaption, QKeySequence(Qt::SHIFT | Qt::Key_F8),
                    [this] { GoToMarkedLine(false); });
}

// The caret goes to the start of the line and the list takes the focus, so that the operator
// sees the line and can mend it at once. A list without marks has nowhere to go: a beep.
void TMarkedLineCommands::GoToMarkedLine(bool forward) {
    const QTextBlock line = list_.Marks().NextMarked(listView_.textCursor().block(), forward);
    if (!line.isValid()) {
        QApplication::beep();
        return;
    }
    listView_.setTextCursor(QTextCursor(line));
    listView_.centerCursor(); // the line in the middle, with what comes before and after it
    listView_.setFocus(Qt::ShortcutFocusReason);
}

} // namespace morvela::ui
