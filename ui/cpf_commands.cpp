#include "cpf_commands.h"

#include "Unit1.h"
#include "application.h"
#include "edit.h"
#include "memo.h"
#include "message_box.h"
#include "pis_field.h"
#include "record_check.h"
#include "record_messages.h"
#include "text.h"

#include <QAction>
#include <QTextBlock>
#include <QTextDocument>

#include <memory>

namespace morvela::ui {
namespace {

using formats::FromCp1252;
using formats::MessageText;
using formats::ToCp1252;

void ConvertField(TForm1& form, TPisForm cpfForm) {
    const auto field = CpfField(formats::ToCp1252(form.Edit2->text()), cpfForm);
    if (!field) {
        platform::ShowMessage(&form, formats::MessageText(kNotACpfMessage));
        return;
    }
    form.Edit2->setText(formats::FromCp1252(*field));
}

QAction* FieldAction(TForm1& form, std::string_view caption, Qt::Key key, TPisForm cpfForm) {
    auto* action = new QAction(formats::FromCp1252(caption), form.Edit2);
    action->setShortcut(QKeySequence(Qt::CTRL | key));
    action->setShortcutContext(Qt::WidgetShortcut);
    form.Edit2->addAction(action);
    QObject::connect(action, &QAction::triggered, &form, [&form, cpfForm] {
        platform::Guarded(&form, [&form, cpfForm] { ConvertField(form, cpfForm); });
    });
    return action;
}

// The lines (from `first`, or that one alone) whose PIS looks like a CPF, converted as one step.
void ConvertLines(TForm1& form, int first, bool all, TPisForm cpfForm) {
    QList<std::pair<int, QString>> converted;
    for (QTextBlock line = form.Memo1->document()->findBlockByNumber(all ? 0 : first);
         line.isValid(); line = line.next()) {
        if (const auto text = WithCpfForm(formats::ToCp1252(line.text()), cpfForm)) {
            converted.append({line.blockNumber(), formats::FromCp1252(*text)});
        }
        if (!all) {
            break;
        }
    }
    form.Memo1->ReplaceLinesAsOneStep(converted);
}

} // namespace

void InstallCpfCommands(TForm1& form) {
    form.Edit2->AddContextActions(
        {FieldAction(form, kCpfForm8Caption, Qt::Key_8, TPisForm::pfCpf8),
         FieldAction(form, kCpfForm9Caption, Qt::Key_9, TPisForm::pfCpf9)});

    // The line the list's menu was opened over.
    auto line = std::make_shared<int>(0);
    const auto listAction = [&form, line](std::string_view caption, bool all, TPisForm cpfForm) {
        auto* action = new QAction(formats::FromCp1252(caption), form.Memo1);
        QObject::connect(action, &QAction::triggered, &form, [&form, line, all, cpfForm] {
            platform::Guarded(&form, [&] { ConvertLines(form, *line, all, cpfForm); });
        });
        return action;
    };
    auto* separator = new QAction(form.Memo1);
    separator->setSeparator(true);
    const QList<QAction*> lineActions = {separator,
                                         listAction(kCpfForm8Caption, false, TPisForm::pfCpf8),
                                         listAction(kCpfForm9Caption, false, TPisForm::pfCpf9),
                                         listAction(kCpfForm8AllCaption, true, TPisForm::pfCpf8)};
    form.Memo1->AddContextActions(lineActions);
    QObject::connect(
        form.Memo1, &platform::TMemo::ContextMenuAbout, &form,
        [line, lineActions](const QTextBlock& block) {
            *line = block.blockNumber();
            const bool looksLikeCpf =
                WithCpfForm(formats::ToCp1252(block.text()), TPisForm::pfCpf8).has_value();
            for (QAction* action : lineActions) {
                action->setVisible(looksLikeCpf);
            }
        });
}

} // namespace morvela::ui
