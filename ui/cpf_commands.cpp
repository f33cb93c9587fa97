/*
 * Rewrites CPFs into one of two forms, in the PIS field or in lines of the list. The constructor
 * binds each menu entry to its form, and triggering one runs ConvertField or ConvertLines inside
 * Guarded. The list's entries rely on the menu signal coming first: it stores the line under the
 * menu and decides whether they show.
 */
#include "cpf_commands.h"

#include "application.h"
#include "edit.h"
#include "list_document.h"
#include "memo.h"
#include "message_box.h"
#include "record_check.h"
#include "record_messages.h"
#include "text.h"

#include <QAction>
#include <QTextBlock>

namespace morvela::ui {

using formats::FromCp1252;
using formats::MessageText;
using formats::ToCp1252;

TCpfCommands::TCpfCommands(const TCommandHost& host, platform::TEdit& pisField,
                           platform::TMemo& listView)
    : QObject(&host.Window), window_(host.Window), list_(host.List), pisField_(pisField) {
    const auto fieldAction = [this](std::string_view caption, Qt::Key key, TPisForm cpfForm) {
        auto* action = new QAction(MessageText(caption), &pisField_);
        action->setShortcut(QKeySequence(Qt::CTRL | key));
        // Limits the shortcut to the time the field itself has the focus.
        action->setShortcutContext(Qt::WidgetShortcut);
        // Qt listens for an action's shortcut only through a widget the action was added to.
        pisField_.addAction(action);
        connect(action, &QAction::triggered, this, [this, cpfForm] {
            platform::Guarded(&window_, [this, cpfForm] { ConvertField(cpfForm); });
        });
        return action;
    };
    pisField_.AddContextActions({fieldAction(kCpfForm8Caption, Qt::Key_8, TPisForm::pfCpf8),
                                 fieldAction(kCpfForm9Caption, Qt::Key_9, TPisForm::pfCpf9)});

    const auto listAction = [this, &listView](std::string_view caption, bool all,
                                              TPisForm cpfForm) {
        auto* action = new QAction(MessageText(caption), &listView);
        connect(action, &QAction::triggered, this, [this, all, cpfForm] {
            // `menuLine_` is read when the entry is triggered, not when it is made, so it names
            // the line of the latest menu.
            platform::Guarded(&window_, [&] { ConvertLines(menuLine_, all, cpfForm); });
        });
        return action;
    };
    auto* separator = new QAction(&listView);
    separator->setSeparator(true);
    // The separator is among them so that it hides together with the entries.
    const QList<QAction*> lineActions = {separator,
                                         listAction(kCpfForm8Caption, false, TPisForm::pfCpf8),
                                         listAction(kCpfForm9Caption, false, TPisForm::pfCpf9),
                                         listAction(kCpfForm8AllCaption, true, TPisForm::pfCpf8)};
    listView.AddContextActions(lineActions);
    connect(&listView, &platform::TMemo::ContextMenuAbout, this,
            [this, lineActions](const QTextBlock& block) {
                menuLine_ = block.blockNumber();
                // Only whether a conversion exists matters here; its text is dropped. The entry
                // for all lines also shows or hides by this one line.
                const bool looksLikeCpf =
                    WithCpfForm(ToCp1252(block.text()), TPisForm::pfCpf8).has_value();
                for (QAction* action : lineActions) {
                    action->setVisible(looksLikeCpf);
                }
            });
}

void TCpfCommands::ConvertField(TPisForm cpfForm) {
    const auto field = CpfField(ToCp1252(pisField_.text()), cpfForm);
    if (!field) {
        platform::ShowMessage(&window_, MessageText(kNotACpfMessage));
        return;
    }
    pisField_.setText(FromCp1252(*field));
}

void TCpfCommands::ConvertLines(int first, bool all, TPisForm cpfForm) {
    QList<std::pair<int, QString>> converted;
    const int end = all ? list_.LineCount() : first + 1;
    for (int number = all ? 0 : first; number < end; ++number) {
        if (const auto text = WithCpfForm(ToCp1252(list_.LineText(number)), cpfForm)) {
            converted.append({number, FromCp1252(*text)});
        }
    }
    // Handed over in one call after the loop, so each number still refers to the list as it was
    // read.
    list_.ReplaceLines(converted);
}

} // namespace morvela::ui
