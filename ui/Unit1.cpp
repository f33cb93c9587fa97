/*
 * Builds the main window and connects its controls to one shared ListDocument. An entry goes from
 * the edit fields through ReadEntry and a completeness check to a record line appended to that
 * document, which Memo1 shows and which saving, clearing and checking also use. Field text is
 * converted with ToCp1252 for the record code, and message text is converted back for display.
 * Button handlers, the focus handler and the commands added through AddCommand run inside Guarded.
 */
#include "Unit1.h"

#include "Unit1_builder.h"
#include "application.h"
#include "clock_command.h"
#include "clock_model.h"
#include "command_host.h"
#include "cpf_commands.h"
#include "edit.h"
#include "find_command.h"
#include "help_command.h"
#include "list_commands.h"
#include "list_document.h"
#include "list_messages.h"
#include "marked_lines.h"
#include "memo.h"
#include "message_box.h"
#include "message_list.h"
#include "push_button.h"
#include "radio_group.h"
#include "record.h"
#include "record_check.h"
#include "record_messages.h"
#include "save_dialog.h"
#include "text.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QIcon>
#include <QLabel>

using namespace morvela;
using namespace morvela::platform;

QIcon ApplicationIcon() {
    QIcon icon;
    // Gives morvela-16.png, morvela-32.png and morvela-48.png; Qt picks the best fit for each
    // place that shows the icon.
    for (const int size : {16, 32, 48}) {
        icon.addFile(QStringLiteral(":/icons/morvela-%1.png").arg(size), QSize(size, size));
    }
    return icon;
}

namespace {

// Qt::CustomizeWindowHint drops the default decorations, so the frame has just the hints named
// here and no maximise button.
constexpr Qt::WindowFlags kWindowFlags = Qt::Window | Qt::CustomizeWindowHint |
                                         Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                         Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;

} // namespace

// The order matters: ListDocument comes before Memo1, which is built on it, and the controls come
// before PlaceControls and before the commands that take them. AddCommand needs Memo1 as well.
TForm1::TForm1(QWidget* parent) : QWidget(parent, kWindowFlags) {
    const TLayoutFont font = ui::ApplyWindowLayout(*this);
    ListDocument = new TListDocument(this);
    Edit1 = ui::MakeEdit(*this, QStringLiteral("Edit1"));
    RadioGroup1 = ui::MakeRadioGroup(*this, QStringLiteral("RadioGroup1"));
    Edit2 = ui::MakeEdit(*this, QStringLiteral("Edit2"));
    Edit3 = ui::MakeEdit(*this, QStringLiteral("Edit3"));
    Label1 = ui::MakeLabel(*this, QStringLiteral("Label1"));
    Label2 = ui::MakeLabel(*this, QStringLiteral("Label2"));
    Label3 = ui::MakeLabel(*this, QStringLiteral("Label3"));
    Memo1 = ui::MakeMemo(*this, QStringLiteral("Memo1"), *ListDocument);
    Button1 = ui::MakeButton(*this, QStringLiteral("Button1"));
    Button2 = ui::MakeButton(*this, QStringLiteral("Button2"));
    Button3 = ui::MakeButton(*this, QStringLiteral("Button3"));
    SaveDialog1 = ui::MakeSaveDialog(*this, QStringLiteral("SaveDialog1"));
    CheckBox1 = ui::MakeCheckBox(*this, QStringLiteral("CheckBox1"));
    RadioGroup2 = ui::MakeRadioGroup(*this, QStringLiteral("RadioGroup2"));
    Label4 = ui::MakeLabel(*this, QStringLiteral("Label4"));
    BitBtn1 = ui::MakeHelpButton(*this, QStringLiteral("BitBtn1"));
    ui::PlaceControls(*this, font);

    Bind(Button3, &TForm1::Button3Click);
    Bind(Button2, &TForm1::Button2Click);
    Bind(Button1, &TForm1::Button1Click);
    Bind(BitBtn1, &TForm1::BitBtn1Click);
    // The lambda reads ActionVerificarLista when the action is triggered, by which time this
    // assignment is done.
    ActionVerificarLista =
        AddCommand(kVerifyListCaption, QKeySequence(Qt::CTRL | Qt::Key_L),
                   [this] { ActionVerificarListaExecute(ActionVerificarLista); });
    // Gives the command classes the window, the list and a way to register their actions. The
    // lambda captures the window rather than this local `host`, so a copy of it still works after
    // the constructor returns.
    const ui::TCommandHost host{*this, *ListDocument,
                                [this](std::string_view caption, const QKeySequence& shortcut,
                                       std::function<void()> command) {
                                    return AddCommand(caption, shortcut, std::move(command));
                                }};
    new ui::TMarkedLineCommands(host, *Memo1); // F8, Shift+F8
    // Runs as another control of this window takes the focus, before it sees the key or click
    // that moved it; not when the window itself loses the focus.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        // `now` is null when the focus leaves the application, and its window differs when a
        // dialog takes the focus; in both cases the field stays as typed.
        if (old == Edit2 && now != nullptr && now != Edit2 && now->window() == this) {
            Guarded(this, [this] { Edit2Exit(Edit2); });
        }
    });
    // Ctrl+O, Ctrl+I, Ctrl+Shift+V, the list's menu and the window's drops.
    new ui::TListCommands(host,
                          {*Memo1, SaveDialog1->FileTypes(), RadioGroup1->ItemCaptions(), [this] {
                               // Asked at each call, since the operator can change the tick; the
                               // file types and captions beside it are fetched once, here.
                               return CheckBox1->isChecked();
                           }});
    new ui::TClockCommand(host);                // Ctrl+R
    new ui::TCpfCommands(host, *Edit2, *Memo1); // the CPF of an employee without a PIS
    new ui::TFindCommand(host, *Memo1);         // Ctrl+F
    new ui::THelpCommand(host);                 // F1
    Memo1->setPlaceholderText(formats::MessageText(kListPlaceholder));
    Edit1->setFocus(Qt::OtherFocusReason);
}

// This body runs before QWidget's destructor deletes the remaining children, so whatever must
// happen while the window is still a whole TForm1 belongs here.
TForm1::~TForm1() {
    // The controls go with the window; the focus moving off them must not reach Edit2Exit.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    // Deleting a child takes it off its parent's list, so QWidget's destructor does not delete it
    // again.
    delete Memo1; // the list's view goes before the list it shows
}

// The inner lambda captures by reference, so Guarded has to run it before returning. The outer one
// copies the button and the handler, because it lives as long as the connection.
void TForm1::Bind(TButton* button, THandler handler) {
    connect(button, &TButton::clicked, this,
            [this, button, handler] { Guarded(this, [&] { (this->*handler)(button); }); });
}

// One action serves two ways in: addAction makes the shortcut work across the window, and
// AddContextActions puts the same action in the list's menu. The window is its parent, so callers
// must not delete the returned pointer.
QAction* TForm1::AddCommand(std::string_view caption, const QKeySequence& shortcut,
                            std::function<void()> command) {
    auto* action = new QAction(formats::MessageText(caption), this);
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    addAction(action);
    Memo1->AddContextActions({action});
    connect(action, &QAction::triggered, this,
            [this, command = std::move(command)] { Guarded(this, command); });
    return action;
}

// Takes the fields as they stand, with no check of its own; Button1Click leaves that to
// IsEntryComplete.
TCollaboratorEntry TForm1::ReadEntry() const {
    return {formats::ToCp1252(Edit1->text()), formats::ToCp1252(Edit2->text()),
            formats::ToCp1252(Edit3->text()), EntryOperationFromIndex(RadioGroup1->ItemIndex()),
            CheckBox1->isChecked()};
}

void TForm1::Button3Click(QObject* /*Sender*/) {
    // The chosen model decides the instruction and the proposed file name; SaveAs receives the
    // path alone.
    const TClockModel model = ClockModelFromIndex(RadioGroup2->ItemIndex());
    ShowMessage(this, formats::MessageText(SaveInstruction(model)));
    // Set before each Execute, so the dialog proposes the model's name again and not the one
    // picked last time.
    SaveDialog1->SetFileName(formats::MessageText(DefaultFileName(model)));
    if (!SaveDialog1->Execute(this)) {
        return; // cancelled: nothing saved, nothing said
    }
    const QString path = SaveDialog1->FileName();
    if (!ListDocument->SaveAs(path)) {
        return; // given up: the file is as it was, nothing said
    }
    ShowMessage(this, formats::MessageText(kSavedMessagePrefix) + path);
}

void TForm1::Button2Click(QObject* /*Sender*/) {
    ListDocument->Clear();
}

void TForm1::Button1Click(QObject* /*Sender*/) {
    // If the click moved the focus out of Edit2, Edit2Exit has already padded the PIS that is read
    // here.
    const TCollaboratorEntry entry = ReadEntry();
    // An incomplete entry returns before any field is touched, so the operator can complete what
    // was typed.
    if (!IsEntryComplete(entry)) {
        ShowMessage(this, formats::MessageText(kIncompleteEntryMessage));
        return;
    }
    // Appending comes before clearing: should it throw, the fields still hold the entry.
    ListDocument->AppendLine(BuildRecordLine(entry));
    Edit1->clear();
    Edit2->clear();
    Edit3->clear();
    // Back to the first option for the next entry. RadioGroup2 keeps its choice, as it concerns
    // saving and not the entry.
    RadioGroup1->SetItemIndex(0);
    CheckBox1->setChecked(false);
    Edit1->setFocus(Qt::OtherFocusReason);
}

void TForm1::BitBtn1Click(QObject* /*Sender*/) {
    ShowMessage(this, formats::MessageText(HelpMessage()));
}

// Checks the list's text as it is at this moment and shows the result as heading, lines and
// closing; the document is only read.
void TForm1::ActionVerificarListaExecute(QObject* /*Sender*/) {
    const TListCheckSummary summary = ListCheckSummary(CheckList(ListDocument->Text()));
    ShowMessageList(this,
                    {formats::MessageText(summary.Heading), formats::MessageLines(summary.Lines),
                     formats::MessageText(summary.Closing)});
}

// Pads the PIS in its Cp1252 form and converts the result back to compare it with the field. The
// text is set only when it differs, so a number that needs no padding is left untouched.
void TForm1::Edit2Exit(QObject* /*Sender*/) {
    const QString padded = formats::FromCp1252(PadPis(formats::ToCp1252(Edit2->text())));
    if (padded != Edit2->text()) {
        Edit2->setText(padded);
    }
}
